/*
 * Keeps one content pack in memory, reading it again when another root is asked for or a reload is
 * requested.
 */
#include "scenes/pack_cache.h"

namespace {
std::shared_ptr<const StoryPack>& Cached() {
    static std::shared_ptr<const StoryPack> pack;
    return pack;
}
}  // namespace

std::shared_ptr<const StoryPack> ReloadPackAt(const std::filesystem::path& root) {
    // Dropped first, so a load that throws leaves no old pack behind.
    Cached() = nullptr;
    Cached() = LoadStoryPack(root);
    return Cached();
}

std::shared_ptr<const StoryPack> PackAt(const std::filesystem::path& root) {
    if (!Cached() || Cached()->root != root) return ReloadPackAt(root);
    return Cached();
}
