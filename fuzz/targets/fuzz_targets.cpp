/*
 * Maps a corpus folder's name to its target through a fixed table, so the libFuzzer entry and the
 * corpus replay select by the same string. Names must match exactly.
 */
#include "fuzz_targets.h"

#include <array>
#include <utility>

namespace fuzz {

Target TargetNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Target>, 7> kTargets{{
        {"content_pack", ContentPack},
        {"colouring_pack", ColouringPack},
        {"settings_file", SettingsFile},
        {"script", Script},
        {"remote_values", RemoteValues},
        {"picture_file", PictureFile},
        {"picture_loader", PictureLoader},
    }};
    for (const auto& [targetName, target] : kTargets) {
        if (targetName == name) return target;
    }
    return nullptr;
}

}  // namespace fuzz
