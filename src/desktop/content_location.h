#pragma once
// Where the app's content pack is: the folder given with --content; else the pack installed beside
// the binary (<prefix>/bin/lexibo finds <prefix>/share/lexibo/content, or a content/ folder next
// to it); else the one the build assembled. Found there, a folder counts as a pack when it holds
// pack.json.

#include <filesystem>
#include <string>

namespace desktop {

struct ContentLocation {
    std::filesystem::path folder;  // empty when there is none
    std::string problem;           // what was looked for, when there is none
};

ContentLocation FindContent(const std::string& given, const std::filesystem::path& binary,
                            const std::filesystem::path& buildContent);

// The running binary's own path (empty when the system does not say).
std::filesystem::path OwnBinary();

}  // namespace desktop
