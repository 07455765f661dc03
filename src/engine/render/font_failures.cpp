/*
 * Falls back to the default font when a text names none, and logs the failures.
 */
#include "engine/render/font_failures.h"

#include "platform/console.h"

namespace engine {

const Font* FontFailures::Choose(const Font* font, std::shared_ptr<Font>& fallback) {
    if (!font) {
        fallback = Font::Default();
        font = fallback.get();
    }
    // The insert succeeds only the first time, so a missing default is logged once.
    if (!font && failed_.insert("").second)
        Debug::LogError("Cannot draw text: no font given and no default font installed");
    return font;
}

void FontFailures::Fail(const std::string& path, const std::string& why) {
    failed_.insert(path);
    Debug::LogError("Cannot open the font " + path + ": " + why);
}

}  // namespace engine
