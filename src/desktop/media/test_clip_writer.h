#pragma once
// Writes short clips for tests, benchmarks and placeholder content: a white square moving from
// the left edge to the right one over the clip's frames (so a frame's number can be read back
// from where the square is) near the top of a dark picture, and optionally a 440 Hz tone.
// MPEG-4 video with AAC sound; the container follows the file's extension (.mp4 or .mkv: AVI
// has no start time to absorb the sound's encoder delay, so its frame times come out shifted).

#include <string>

namespace desktop {

struct TestClipSquare {
    int size;
    int top;  // rows from the top of the picture
};

// The square's size and height in a picture of that size.
TestClipSquare TestClipSquareOf(int width, int height);
// The square's left edge in frame `frame` of `frameCount`.
int TestClipSquareLeft(int width, int height, int frame, int frameCount);

// Throws std::runtime_error naming the file when it cannot be written.
void WriteTestClip(const std::string& path, int width, int height, double seconds, int fps, bool withAudio);

}  // namespace desktop
