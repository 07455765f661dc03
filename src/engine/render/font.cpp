/*
 * Keeps one shared default font for the whole process, null until SetDefault is called, behind a
 * getter and a setter.
 */
#include "platform/render/font.h"

namespace engine {

namespace {
std::shared_ptr<Font>& DefaultFont() {
    static std::shared_ptr<Font> font;
    return font;
}
}  // namespace

std::shared_ptr<Font> Font::Default() { return DefaultFont(); }
void Font::SetDefault(std::shared_ptr<Font> font) { DefaultFont() = std::move(font); }

}  // namespace engine
