#pragma once
// The pictures strokes and stamps are drawn with, by a key that names the tool and the content
// ("PatternBrush/Red", "StampTool/Star"), so a picture kept from an earlier run finds them
// again. The scenes register them; a key nobody registered draws without a picture.

#include <map>
#include <memory>
#include <string>

#include "platform/render/sprite.h"

namespace Quillon::Pictura::Logic {

struct DrawingPictures {
    static inline std::map<std::string, std::shared_ptr<engine::Sprite>> byKey;

    static std::string KeyOf(const std::string& tool, const std::string& content) {
        return tool + "/" + content;
    }
    static void Register(const std::string& key, std::shared_ptr<engine::Sprite> sprite) {
        byKey[key] = std::move(sprite);
    }
    static std::shared_ptr<engine::Sprite> Find(const std::string& key) {
        const auto found = byKey.find(key);
        return found == byKey.end() ? nullptr : found->second;
    }
};

}  // namespace Quillon::Pictura::Logic
