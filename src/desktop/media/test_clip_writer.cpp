/*
 * Produces clips whose content can be worked out from the frame number: a square's position is a
 * pure function of picture size, frame and frame count. The drawing code uses the same two public
 * functions that a reader of the clip can call, so both sides agree on where the square is. The
 * encoder pulls frames and tone samples through callbacks.
 */
#include "desktop/media/test_clip_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

#include "desktop/media/clip_encoder.h"

namespace desktop {

TestClipSquare TestClipSquareOf(int width, int height) {
    // Clearing the low bit rounds down to even: 320x180 gives size 44 and top 22.
    const int size = std::max(2, std::min(width, height) / 4) & ~1;
    return {size, std::max(0, height / 8) & ~1};
}

int TestClipSquareLeft(int width, int height, int frame, int frameCount) {
    const int travel = width - TestClipSquareOf(width, height).size;
    if (frameCount <= 1) return 0;
    // The last frame puts the square flush with the right edge. At 320x180 with 60 frames the
    // travel is 276, so frame 30 is at 140 and frame 59 at 276. With more steps than pixels of
    // travel, neighbouring frames share a position.
    return static_cast<int>(std::lround(static_cast<double>(travel) * frame / (frameCount - 1)));
}

namespace {

// A white square on grey moving left to right, so the frame number can be read off its position.
void DrawSquare(int index, int frameCount, AVFrame& picture) {
    const int width = picture.width;
    const int height = picture.height;
    const TestClipSquare square = TestClipSquareOf(width, height);
    const int left = TestClipSquareLeft(width, height, index, frameCount);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.data[0] + static_cast<std::ptrdiff_t>(y) * picture.linesize[0];
        const bool squareRow = y >= square.top && y < square.top + square.size;
        for (int x = 0; x < width; ++x) row[x] = squareRow && x >= left && x < left + square.size ? 235 : 32;
    }
    // Both chroma planes stay at the neutral 128, so the picture has no colour.
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < height / 2; ++y) {
            std::uint8_t* row =
                picture.data[plane] + static_cast<std::ptrdiff_t>(y) * picture.linesize[plane];
            std::fill(row, row + width / 2, std::uint8_t{128});
        }
    }
}

float Tone(std::int64_t sample) {
    return static_cast<float>(
        0.25 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(sample) / kClipSampleRate));
}

}  // namespace

void WriteTestClip(const std::string& path, int width, int height, double seconds, int fps, bool withAudio) {
    // Even sizes are needed because the chroma planes are half as wide and high.
    if (width < 16 || height < 16 || width % 2 || height % 2 || fps <= 0 || seconds <= 0) {
        throw std::invalid_argument("Cannot write the test clip '" + path +
                                    "': it needs an even size of at least 16, a positive rate and length");
    }
    const int frameCount = std::max(1, static_cast<int>(std::lround(seconds * fps)));
    ClipFormat format;
    format.width = width;
    format.height = height;
    format.fps = fps;
    format.withAudio = withAudio;
    format.kind = "test clip";
    EncodeClip(
        path, format, frameCount, seconds,
        [frameCount](int index, AVFrame& picture) { DrawSquare(index, frameCount, picture); }, Tone);
}

}  // namespace desktop
