/*
 * Draws animated clips and title pictures in software and computes their sounds sample by sample.
 * For a clip, the text is rendered once as a glyph picture; the encoder's callbacks then draw each
 * frame as RGBA, convert it to YUV and supply the sound by sample index. Frames and syllables
 * depend only on the design and their index, with no state carried from one to the next. Title
 * pictures use the same text fitting and stamping on a card, while the click and the songs fill a
 * sample buffer that is written as a WAV file.
 */
#include "desktop/media/story_clip_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "desktop/media/clip_encoder.h"
#include "desktop/media/paint.h"

namespace desktop {

namespace {

constexpr int kWavRate = 44100;

// The largest size up to `maxSize` at which the text fits in width x height.
Picture FitText(const std::string& fontPath, const std::string& text, int width, int height, int maxSize) {
    // Each try is a tenth smaller, rounded down: 108, 97, 87 and so on. At size 8 or below the
    // picture is returned even if it does not fit, which ends the loop, so callers must cope with
    // oversized glyphs.
    for (int size = maxSize;; size = size * 9 / 10) {
        Picture picture = RenderText(fontPath, text, size);
        if ((picture.width <= width && picture.height <= height) || size <= 8) return picture;
    }
}

// Draws `glyphs` (white, with alpha) tinted `ink`, scaled by `scale` about its centre, centred
// at (cx, cy) of `target`.
void Stamp(Picture& target, const Picture& glyphs, double cx, double cy, double scale, Rgb ink) {
    // Works backwards from the target: each pixel of the clipped bounding box looks up the nearest
    // glyph pixel, so enlarging leaves no holes.
    const double halfW = glyphs.width * scale / 2, halfH = glyphs.height * scale / 2;
    const int x0 = std::max(0, static_cast<int>(cx - halfW)),
              x1 = std::min(target.width, static_cast<int>(cx + halfW) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - halfH)),
              y1 = std::min(target.height, static_cast<int>(cy + halfH) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const int gx = static_cast<int>((x - cx + halfW) / scale),
                      gy = static_cast<int>((y - cy + halfH) / scale);
            // The box is rounded outwards by a pixel, so its rim can map outside the glyphs. With
            // 100 columns at scale 2 and cx 160, x = 260 gives gx = 100, one past the end.
            if (gx < 0 || gy < 0 || gx >= glyphs.width || gy >= glyphs.height) continue;
            const double a = glyphs.rgba[(static_cast<std::size_t>(gy) * glyphs.width + gx) * 4 + 3] / 255.0;
            if (a <= 0) continue;
            // Only the colour is blended. The target keeps its own alpha, so text on a title card
            // leaves the smooth corners as they are.
            auto* px = &target.rgba[(static_cast<std::size_t>(y) * target.width + x) * 4];
            px[0] = static_cast<std::uint8_t>(px[0] * (1 - a) + ink.r * a);
            px[1] = static_cast<std::uint8_t>(px[1] * (1 - a) + ink.g * a);
            px[2] = static_cast<std::uint8_t>(px[2] * (1 - a) + ink.b * a);
        }
    }
}

void FillBackdrop(Picture& picture, int hue, double phase) {
    for (int y = 0; y < picture.height; ++y) {
        // The hue drifts by up to 19 degrees down the picture (an integer division) and by up to
        // 10 more over the clip as phase goes from 0 to 1.
        const Rgb colour =
            FromHue(hue + static_cast<int>(20 * y / std::max(1, picture.height) + 10 * phase), 0.45, 1.0);
        for (int x = 0; x < picture.width; ++x) {
            auto* px = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            px[0] = static_cast<std::uint8_t>(colour.r);
            px[1] = static_cast<std::uint8_t>(colour.g);
            px[2] = static_cast<std::uint8_t>(colour.b);
            px[3] = 255;
        }
    }
}

void FillCircle(Picture& picture, double cx, double cy, double radius, Rgb colour) {
    for (int y = std::max(0, static_cast<int>(cy - radius));
         y < std::min(picture.height, static_cast<int>(cy + radius) + 1); ++y) {
        for (int x = std::max(0, static_cast<int>(cx - radius));
             x < std::min(picture.width, static_cast<int>(cx + radius) + 1); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
            auto* px = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            // A plain average with what is already there makes the circle half transparent, so the
            // backdrop has to be painted first.
            px[0] = static_cast<std::uint8_t>((px[0] + colour.r) / 2);
            px[1] = static_cast<std::uint8_t>((px[1] + colour.g) / 2);
            px[2] = static_cast<std::uint8_t>((px[2] + colour.b) / 2);
        }
    }
}

// Frame `index` of the clip: the text swings in from the left, lands in the middle and bounces,
// while bubbles drift up behind it.
Picture DrawClipFrame(const StoryClipDesign& design, const Picture& glyphs, int index, int frameCount) {
    Picture frame{design.width, design.height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(design.width) * design.height * 4)};
    // Runs from 0 on the first frame to exactly 1 on the last; a clip of one frame stays at 0
    // rather than dividing by zero.
    const double t = frameCount > 1 ? static_cast<double>(index) / (frameCount - 1) : 0;
    FillBackdrop(frame, design.hue, t);
    for (int b = 0; b < 5; ++b) {
        const double x = design.width * (0.1 + 0.2 * b);
        // The centre rises from 1.1 heights, below the picture, to -0.1, above it, then wraps
        // round. The 0.23 * b offset staggers the bubbles, and those with a larger b are bigger
        // and faster.
        const double y = design.height * (1.1 - std::fmod(t * (0.6 + 0.15 * b) + 0.23 * b, 1.2));
        FillCircle(frame, x, y, design.height * (0.05 + 0.02 * b), FromHue(design.hue + 180, 0.3, 1.0));
    }
    // The text arrives during the first 35% of the clip, slowing as it lands. At t = 0.175, arrive
    // is 0.5, ease is 0.875 and cx is 0.4 widths, already close to the final 0.5.
    const double arrive = std::min(1.0, t / 0.35);
    const double ease = 1 - std::pow(1 - arrive, 3);
    const double cx = -design.width * 0.3 + (design.width * 0.8) * ease;
    // The absolute sine makes hops that touch down every third of the clip after landing. The
    // factor 1 - t lowers them and reaches 0 at the end, so the last frame has the text at
    // mid-height.
    const double bounce = t > 0.35 ? std::fabs(std::sin((t - 0.35) * 3 * std::numbers::pi)) * (1 - t) : 0;
    const double cy = design.height * 0.5 - bounce * design.height * 0.18;
    const double scale = 1 + 0.08 * std::sin(t * 4 * std::numbers::pi);
    // The dark copy, offset by 3 pixels, goes first so that the white text covers all but its
    // shadow edge.
    Stamp(frame, glyphs, cx + 3, cy + 3, scale, FromHue(design.hue, 0.6, 0.35));
    Stamp(frame, glyphs, cx, cy, scale, Rgb{255, 255, 255});
    return frame;
}

// A sung syllable per beat: a gliding tone with a soft attack and release.
float SyllableSample(std::int64_t at, int rate, double seconds, int seed) {
    const double time = static_cast<double>(at) / rate;
    const double beat = 0.42;
    // Beats last 0.42 s, of which 0.32 s sound. At 1.0 s with seed 0, the syllable is 2 and inBeat
    // 0.16, so the base is 440 Hz and the glide is at its peak of 492.8 Hz.
    const int syllable = static_cast<int>(time / beat);
    const double inBeat = time - syllable * beat;
    if (inBeat > 0.32 || time > seconds - 0.1) return 0;
    static constexpr double kScale[] = {261.6, 293.7, 329.6, 392.0, 440.0, 523.3};
    // Stepping by two through six notes means a given seed cycles through just three of them; an
    // even and an odd seed share none.
    const double base = kScale[(seed + syllable * 2) % 6];
    const double glide = base * (1 + 0.12 * std::sin(inBeat / 0.32 * std::numbers::pi));
    // Fades in over 20 ms and out over the last 80 ms, reaching zero at 0.32 s, where the silence
    // of the beat begins.
    const double envelope = std::min(1.0, inBeat / 0.02) * std::min(1.0, (0.32 - inBeat) / 0.08);
    const double phase = 2 * std::numbers::pi * glide * time;
    return static_cast<float>(0.22 * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
}

void WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("Cannot write the sound '" + path + "'");
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes a sample, one channel. The RIFF size adds the 36 header bytes that follow that
    // field: 1000 samples give 2000 here and 2036 there.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk: its length of 16, PCM, one channel, sample rate, bytes per second, bytes
    // per sample frame and bits per sample. Changing the channels or the sample width means
    // changing the last four together with dataBytes.
    u32(16);
    u16(1);
    u16(1);
    u32(kWavRate);
    u32(kWavRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (const float s : samples) {
        // Clamping before the cast keeps the value within 16 bits; full scale is 32000, a little
        // under the limit of 32767.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000)));
    }
    // A stream that has failed stays failed, so one test here stands for a test after each write.
    if (!out) throw std::runtime_error("Cannot write the sound '" + path + "'");
}

}  // namespace

// BT.601 studio range, chroma from the top-left pixel of each 2x2 block.
void PictureToYuv(const Picture& picture, AVFrame& frame) {
    // Fixed point, 8 fractional bits; the coefficients are the studio-range ones times 256.
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* px = &picture.rgba[static_cast<std::size_t>(y) * picture.width * 4];
        std::uint8_t* luma = frame.data[0] + static_cast<std::ptrdiff_t>(y) * frame.linesize[0];
        for (int x = 0; x < picture.width; ++x, px += 4) {
            // White sums to 220 * 255 = 56100, which shifts down to 219 and gives 235; black gives
            // 16.
            luma[x] = static_cast<std::uint8_t>(16 + ((66 * px[0] + 129 * px[1] + 25 * px[2]) >> 8));
        }
        // Chroma planes have half the rows, so odd rows add luma only.
        if (y % 2) continue;
        std::uint8_t* u = frame.data[1] + static_cast<std::ptrdiff_t>(y / 2) * frame.linesize[1];
        std::uint8_t* v = frame.data[2] + static_cast<std::ptrdiff_t>(y / 2) * frame.linesize[2];
        // The luma loop has moved px to the end of the row, so it is set back to the start.
        px = &picture.rgba[static_cast<std::size_t>(y) * picture.width * 4];
        for (int x = 0; x < picture.width; x += 2, px += 8) {
            // Each set of coefficients sums to zero, so greys come out at exactly 128. The sums
            // can be negative; the shift rounds them down, and the results stay within 16 to 239.
            u[x / 2] = static_cast<std::uint8_t>(128 + ((-38 * px[0] - 74 * px[1] + 112 * px[2]) >> 8));
            v[x / 2] = static_cast<std::uint8_t>(128 + ((112 * px[0] - 94 * px[1] - 18 * px[2]) >> 8));
        }
    }
}

void WriteStoryClip(const std::string& path, const StoryClipDesign& design) {
    // Sizes must be even because each chroma sample covers a 2x2 block.
    if (design.width < 16 || design.height < 16 || design.width % 2 || design.height % 2 || design.fps <= 0 ||
        design.seconds <= 0) {
        throw std::invalid_argument("Cannot write the story clip '" + path +
                                    "': it needs an even size of at least 16, a positive rate and length");
    }
    // Rendered once for the whole clip; frames only rescale it. At three quarters of the width,
    // the 8% pulse still fits: 0.75 * 1.08 = 0.81.
    const Picture glyphs = FitText(design.fontPath, design.text, design.width * 3 / 4, design.height * 3 / 4,
                                   design.height * 3 / 5);
    // 2.5 s at 24 fps gives 60 frames; a very short clip still gets one.
    const int frameCount = std::max(1, static_cast<int>(std::lround(design.seconds * design.fps)));
    // The same text gets the same tune within one build, but std::hash may differ between standard
    // libraries.
    const int seed = static_cast<int>(std::hash<std::string>{}(design.text) % 6);
    ClipFormat format;
    format.width = design.width;
    format.height = design.height;
    format.fps = design.fps;
    format.quality = 4;
    format.audioBitRate = 96000;
    format.kind = "story clip";
    // Both callbacks refer to this function's locals, so they must not be kept beyond this call.
    EncodeClip(
        path, format, frameCount, design.seconds,
        [&](int index, AVFrame& picture) {
            PictureToYuv(DrawClipFrame(design, glyphs, index, frameCount), picture);
        },
        [&](std::int64_t sample) { return SyllableSample(sample, kClipSampleRate, design.seconds, seed); });
}

Picture DrawTitleCard(int width, int height, int hue) {
    Picture picture{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    const double radius = std::min(width, height) * 0.18;
    const Rgb card = FromHue(hue, 0.55, 0.95);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // dx and dy measure how far the pixel lies outside the inner rectangle of corner
            // centres, and are 0 within it. On a 200x200 card the radius is 36: pixel (0, 0) is
            // about 50.9 away and stays transparent, while the middle of an edge is 36 away and
            // gets half coverage.
            const double dx = std::max({radius - x, x - (width - 1 - radius), 0.0});
            const double dy = std::max({radius - y, y - (height - 1 - radius), 0.0});
            // The share of the pixel inside the rounded corner, so the card's edge is smooth.
            const double coverage = std::clamp(radius + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            if (coverage <= 0) continue;
            auto* px = &picture.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const double shade = 1 - 0.15 * y / height;
            px[0] = static_cast<std::uint8_t>(card.r * shade);
            px[1] = static_cast<std::uint8_t>(card.g * shade);
            px[2] = static_cast<std::uint8_t>(card.b * shade);
            px[3] = static_cast<std::uint8_t>(std::lround(255 * coverage));
        }
    }
    return picture;
}

Picture DrawTitlePicture(const std::string& text, const std::string& fontPath, int width, int height,
                         int hue) {
    Picture picture = DrawTitleCard(width, height, hue);
    const Picture glyphs = FitText(fontPath, text, width * 4 / 5, height * 3 / 4, height * 3 / 5);
    // Dark ink of the card's own hue on its light face, over a white lift: white letters on a
    // pastel card are too faint to read (under 2:1 on the palest hues).
    Stamp(picture, glyphs, width / 2.0 + 3, height / 2.0 + 3, 1, Rgb{255, 255, 255});
    Stamp(picture, glyphs, width / 2.0, height / 2.0, 1, FromHue(hue, 0.8, 0.2));
    return picture;
}

void SavePng(const std::string& path, const Picture& picture) {
    // The surface borrows the picture's pixels without copying them, so the picture must outlive
    // it. Freeing the surface leaves them alone, and the const_cast only suits SDL's signature, as
    // saving just reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                           picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error("Cannot write the picture '" + path + "': " + SDL_GetError());
    // The result is kept so that the surface is freed on success and failure alike.
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) throw std::runtime_error("Cannot write the picture '" + path + "': " + IMG_GetError());
}

void WriteClickSound(const std::string& path) {
    std::vector<float> samples(static_cast<std::size_t>(kWavRate * 0.06));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kWavRate;
        // After 0.06 s the decay is down to exp(-4.8), under 1% of the start, so the sound can end
        // there without a fade.
        samples[i] = static_cast<float>(0.5 * std::exp(-t * 80) * std::sin(2 * std::numbers::pi * 1200 * t));
    }
    WriteWav(path, samples);
}

void WriteSong(const std::string& path, double seconds, int seed) {
    std::vector<float> samples(static_cast<std::size_t>(kWavRate * seconds));
    static constexpr double kNotes[] = {261.6, 293.7, 329.6, 349.2, 392.0, 440.0, 493.9, 523.3};
    const double beat = 0.3;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kWavRate;
        const int step = static_cast<int>(t / beat);
        const double inBeat = t - step * beat;
        // Each beat moves seed + 3 notes on, with one extra every four beats so the pattern
        // shifts. Seed 0 starts 0, 3, 6, 1, 5. The seed must not be negative: the remainder could
        // then index before the table.
        const double note = kNotes[(step * (seed + 3) + step / 4 + seed) % 8];
        const double envelope = std::min(1.0, inBeat / 0.01) * std::exp(-inBeat * 6);
        // The bass holds for four beats, an octave below its table note: with seed 0, 130.8 Hz and
        // then 174.6 Hz. Its 0.1 and the melody's 0.25 peak at 0.35 together, well short of
        // clipping.
        const double bass = kNotes[(step / 4 * 3 + seed) % 8] / 2;
        samples[i] = static_cast<float>(0.25 * envelope * std::sin(2 * std::numbers::pi * note * t) +
                                        0.1 * std::sin(2 * std::numbers::pi * bass * t));
    }
    WriteWav(path, samples);
}

}  // namespace desktop
