#pragma once
// How much a content pack may hold. The pack is outside input: without bounds a few kilobytes of
// JSON could name one song thousands of times or nest objects until the stack runs out. Every
// loader (and any new one) checks its lists and files against these, and going over one is a
// ContentError naming the file and the field.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace PackLimits {

inline constexpr std::uintmax_t kJsonFileBytes = 1024 * 1024;         // any JSON file of the pack
inline constexpr std::size_t kJsonDepth = 32;                         // objects and arrays nested
inline constexpr std::uintmax_t kMediaFileBytes = 512 * 1024 * 1024;  // a clip, picture or sound
inline constexpr std::size_t kTextBytes = 4096;                       // one string value
inline constexpr std::size_t kCatalogueEntries = 256;                 // catalogue dataList
inline constexpr std::size_t kClipsPerEntry = 256;                    // LexaboClips, videoTitle
inline constexpr std::size_t kLetters = 256;                          // pack.json letters
inline constexpr std::size_t kSongs = 64;                             // pack.json songs
inline constexpr std::size_t kSounds = 256;                           // sounds.json audioDataSet
inline constexpr std::size_t kNotificationTexts = 256;                // notifications contents
inline constexpr std::size_t kNotificationKinds = 64;                 // notifications dataList
inline constexpr std::size_t kPoolTemplates = 256;                    // poolDataList

}  // namespace PackLimits

// Throws ContentError naming `file` and `field` when the array `list` holds more than `limit`
// items.
void RequireAtMost(const nlohmann::json& list, std::size_t limit, const std::string& file,
                   const std::string& field);
