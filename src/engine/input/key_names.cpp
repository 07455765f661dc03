/*
 * Translates key names to key codes without regard to case. Single letters and digits are computed
 * from the first code of their run, and the remaining names come from a table that holds several
 * spellings for some keys. A name that fits none of these gives no value.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/input.h"

namespace engine {

namespace {
// Names must be lowercase, since they are compared with the lowered input. The array size must
// match the number of rows.
constexpr std::array<std::pair<std::string_view, KeyCode>, 23> kNamedKeys{{
    {"escape", KeyCode::Escape},
    {"back", KeyCode::Escape},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"space", KeyCode::Space},
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"delete", KeyCode::Delete},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"leftarrow", KeyCode::LeftArrow},
    {"rightarrow", KeyCode::RightArrow},
    {"uparrow", KeyCode::UpArrow},
    {"downarrow", KeyCode::DownArrow},
    {"pageup", KeyCode::PageUp},
    {"pagedown", KeyCode::PageDown},
    {"pgup", KeyCode::PageUp},
    {"pgdn", KeyCode::PageDown},
    {"mouse0", KeyCode::Mouse0},
    {"mouse1", KeyCode::Mouse1},
    {"mouse2", KeyCode::Mouse2},
}};

// Relies on the letters, and likewise the digits, having consecutive values in KeyCode.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string lower(name);
    // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return Offset(KeyCode::A, lower[0] - 'a');
    std::string_view digits = lower;
    // Both "7" and "alpha7" leave "7" and give Alpha0 + 7; "alpha" alone leaves nothing and falls
    // through to the table.
    if (digits.starts_with("alpha")) digits.remove_prefix(5);
    if (digits.size() == 1 && digits[0] >= '0' && digits[0] <= '9')
        return Offset(KeyCode::Alpha0, digits[0] - '0');
    for (const auto& [keyName, code] : kNamedKeys) {
        if (keyName == lower) return code;
    }
    return std::nullopt;
}

}  // namespace engine
