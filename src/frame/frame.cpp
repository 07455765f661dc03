// The frame library's anchor, so it links before its first class exists.
