#pragma once
// How the player reads a video file: frames in order from a position. The binding implements it
// (with FFmpeg on the desktop) and installs a factory with VideoClip::SetDecoderFactory.

#include <string>

#include "platform/render/texture.h"
#include "platform/video.h"

namespace engine {

class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;

    virtual const VideoInfo& info() const = 0;
    // Decodes the next frame; with a target, writes it there scaled to the target's size, rows
    // bottom-up (no Apply). False at the end of the clip or on an error, which error() tells.
    virtual bool DecodeNext(Texture* target) = 0;
    // Positions the decoder so that the next frame decoded is `frame`, exactly.
    virtual bool Seek(int frame) = 0;
    virtual const std::string& error() const = 0;
};

}  // namespace engine
