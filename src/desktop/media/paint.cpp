/*
 * Computes colours from hue, saturation and value, and turns text into tightly packed RGBA pixels
 * by way of two temporary SDL surfaces. Text drawing holds one process-wide lock from the
 * library's start-up to the last copied row.
 */
#include "desktop/media/paint.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace desktop {

Rgb FromHue(double hue, double saturation, double value) {
    // The double fmod brings negative hues into range: -30 becomes 330, then 5.5, which is sector
    // 5.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    // m lifts all three channels alike. Hue 120 at saturation 0.5 and value 1 gives c = 0.5, x =
    // 0, m = 0.5, hence (127.5, 255, 127.5).
    const double m = value - c;
    Rgb rgb;
    switch (static_cast<int>(h)) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        default:
            rgb = {c, 0, x};
            break;
    }
    return {(rgb.r + m) * 255, (rgb.g + m) * 255, (rgb.b + m) * 255};
}

Picture RenderText(const std::string& fontPath, const std::string& text, int size) {
    // SDL_ttf shares one FreeType library between fonts, which is not safe across threads.
    static std::mutex ttf;
    const std::lock_guard lock(ttf);
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
    if (!font) throw std::runtime_error("Cannot open the font " + fontPath + ": " + TTF_GetError());
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!drawn) throw std::runtime_error(std::string("Cannot draw text: ") + TTF_GetError());
    // RGBA32 fixes the order of the bytes in memory, whatever the machine's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) throw std::runtime_error(std::string("Cannot convert text: ") + SDL_GetError());
    Picture picture{rgba->w, rgba->h, {}};
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded to a longer pitch, so they are copied one by one into the
        // unpadded picture.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4,
                  picture.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace desktop
