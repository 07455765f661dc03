/*
 * Checks whether a link begins with a scheme that the settings allow. The list is read from the
 * settings on each check, and both sides are lowercased, so case doesn't matter. The outcome is a
 * piece of message text, empty when the link is accepted.
 */
#include "engine/links/link_scheme.h"

#include <algorithm>
#include <cctype>

#include "platform/settings.h"

namespace engine::Links {

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// RFC 3986: a letter, then letters, digits, '+', '-' or '.'.
bool IsScheme(const std::string& text) {
    // The empty test comes first because front() needs at least one character.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return false;
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

std::string Listed(const std::vector<std::string>& schemes) {
    std::string text;
    for (const auto& scheme : schemes) text += (text.empty() ? "" : ", ") + scheme;
    return text.empty() ? "none" : text;
}
}  // namespace

// Commas and spaces both separate. In "a, b" the comma becomes a second space, and the empty piece
// between the two is skipped by end > at.
std::vector<std::string> AllowedSchemes() {
    std::string text = engine::Settings::GetString(kSchemesKey, kDefaultSchemes);
    std::replace(text.begin(), text.end(), ',', ' ');
    std::vector<std::string> schemes;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) schemes.push_back(Lower(text.substr(at, end - at)));
        at = end + 1;
    }
    return schemes;
}

// The text before the first colon is the candidate: "Mailto:x" gives "mailto", while "a/b:c" gives
// "a/b", which fails IsScheme because of the slash. The returned text starts with a verb, so the
// caller puts the subject in front.
std::string SchemeProblem(const std::string& link) {
    const auto schemes = AllowedSchemes();
    const std::size_t colon = link.find(':');
    const std::string scheme = colon == std::string::npos ? std::string() : Lower(link.substr(0, colon));
    if (!IsScheme(scheme)) {
        return "has no scheme; links must start with one of " + Listed(schemes) + " (setting " + kSchemesKey +
               ")";
    }
    if (std::find(schemes.begin(), schemes.end(), scheme) != schemes.end()) return {};
    return "has the scheme \"" + scheme + "\", not one of " + Listed(schemes) + " (setting " + kSchemesKey +
           ")";
}

}  // namespace engine::Links
