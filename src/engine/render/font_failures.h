#pragma once
// The fonts a draw target could not draw with, each reported once: for every binding's target.

#include <memory>
#include <set>
#include <string>

#include "platform/render/font.h"

namespace engine {

class FontFailures {
public:
    // The font a text is drawn with: `font`, else the default one (held in `fallback`); null when
    // there is neither.
    const Font* Choose(const Font* font, std::shared_ptr<Font>& fallback);
    bool Failed(const std::string& path) const { return failed_.count(path) != 0; }
    // Reports that the font at `path` cannot be opened, and keeps it from being tried again.
    void Fail(const std::string& path, const std::string& why);

private:
    std::set<std::string> failed_;  // "" stands for the missing default
};

}  // namespace engine
