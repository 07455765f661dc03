#pragma once
// The pack's generated media: story clips in which the clip's letter or word swings in and
// bounces over a coloured backdrop, with a short sung-syllable sound, and the pictures and
// sounds around them (covers, title pictures, letters, a click, songs). Text comes from a
// TrueType font through SDL_ttf. Clips are MPEG-4 with AAC sound, like the test clips.

#include <string>

#include "desktop/media/paint.h"

struct AVFrame;

namespace desktop {

struct StoryClipDesign {
    std::string text;
    std::string fontPath;
    int width = 320;
    int height = 180;
    double seconds = 2.5;
    int fps = 24;
    // 0..359; picks the backdrop's colour.
    int hue = 0;
};

// Writes `picture` into the YUV 4:2:0 planes of an encoder's frame of the same size.
void PictureToYuv(const Picture& picture, AVFrame& frame);

// Throws std::runtime_error naming the file when it cannot be written.
void WriteStoryClip(const std::string& path, const StoryClipDesign& design);

// A rounded card of the hue, light, shading a little darker towards its foot.
Picture DrawTitleCard(int width, int height, int hue);
// That card with `text` centred on it in dark ink, as large as fits.
Picture DrawTitlePicture(const std::string& text, const std::string& fontPath, int width, int height,
                         int hue);
// Throws std::runtime_error naming the file.
void SavePng(const std::string& path, const Picture& picture);

// 16-bit mono WAV files at 44.1 kHz: a short click, and a gentle looping tune of `seconds`
// built from the notes of `seed`.
void WriteClickSound(const std::string& path);
void WriteSong(const std::string& path, double seconds, int seed);

}  // namespace desktop
