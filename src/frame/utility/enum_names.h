#pragma once
// Names of the frame's enumerations, for messages and for reading them from text. Each
// enumeration that takes part gives its members, in value order, in an EnumNames<T> of its own.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

template <class T>
struct EnumNames;

template <class T>
std::string EnumName(T value) {
    for (const auto& [name, member] : EnumNames<T>::members) {
        if (member == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(value));
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The member named `text`, letter case ignored; nullopt for a name no member has.
template <class T>
std::optional<T> EnumFromName(std::string_view text) {
    for (const auto& [name, member] : EnumNames<T>::members) {
        if (EqualsIgnoringCase(name, text)) return member;
    }
    return std::nullopt;
}

// The member named exactly `text`, for content files, which spell names as declared.
template <class T>
std::optional<T> EnumFromExactName(std::string_view text) {
    for (const auto& [name, member] : EnumNames<T>::members) {
        if (name == text) return member;
    }
    return std::nullopt;
}
