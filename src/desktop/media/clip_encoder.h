#pragma once
// Writes a short clip: MPEG-4 pictures (a key frame a second, no B-frames, so seeking decodes
// forward from a key frame) and, when asked, an AAC stereo sound track, interleaved evenly, in
// whatever container the file name says (.mp4, .mkv).

#include <cstdint>
#include <functional>
#include <string>

extern "C" {
#include <libavutil/frame.h>
}

namespace desktop {

struct ClipFormat {
    int width = 320;   // even
    int height = 180;  // even
    int fps = 24;
    int quality = 3;  // encoder quantiser: lower is better
    bool withAudio = true;
    int audioBitRate = 128000;
    std::string kind = "clip";  // names the clip in errors ("test clip", "story clip")
};

inline constexpr int kClipSampleRate = 48000;

// Fills the YUV 4:2:0 planes of picture `index` (the frame's buffers are allocated).
using PictureSource = std::function<void(int index, AVFrame& picture)>;
// The sound at a sample index (mono, put on both channels).
using SoundSource = std::function<float(std::int64_t sample)>;

// Throws std::runtime_error naming the file when it cannot be written.
void EncodeClip(const std::string& path, const ClipFormat& format, int frameCount, double seconds,
                const PictureSource& picture, const SoundSource& sound);

}  // namespace desktop
