/*
 * Builds the settings help as one string in two passes over the catalogue: the first finds the
 * widest key and default, the second writes the padded rows.
 */
#include "desktop/settings_help.h"

#include <algorithm>

#include "platform/settings.h"

namespace desktop {

namespace {
// An empty default appears as two quote marks, so its column is not blank.
std::string Shown(std::string_view defaultValue) {
    return defaultValue.empty() ? "\"\"" : std::string(defaultValue);
}

std::string Padded(std::string text, std::size_t width) {
    // Taking the larger size means text is only ever lengthened, never cut: "ab" at width 4 gains
    // two spaces.
    text.resize(std::max(text.size(), width), ' ');
    return text;
}
}  // namespace

std::string SettingsHelp() {
    const auto catalogue = engine::Settings::Catalogue();
    std::size_t keyWidth = 0, defaultWidth = 0;
    for (const auto& setting : catalogue) {
        keyWidth = std::max(keyWidth, setting.key.size());
        defaultWidth = std::max(defaultWidth, Shown(setting.defaultValue).size());
    }
    std::string text =
        "Settings (from --settings FILE, the environment as LEXIBO_KEY, or a script's set KEY VALUE):\n";
    for (const auto& setting : catalogue) {
        text += Padded(std::string(setting.key), keyWidth) + "  " +
                Padded(Shown(setting.defaultValue), defaultWidth) + "  " + std::string(setting.purpose);
        // Free text has no set of allowed values worth listing.
        if (setting.type != engine::Settings::SettingType::Text)
            text += " (" + engine::Settings::Allowed(setting) + ")";
        text += '\n';
    }
    return text;
}

}  // namespace desktop
