/*
 * Keeps one process-wide table of 32 layer names and converts between names, numbers and bit
 * masks. An empty slot means the layer is unnamed, and Define fills such slots while keeping names
 * unique.
 */
#include "platform/engine/layers.h"

#include <array>

namespace engine::LayerMask {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> initial{};
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return names;
}
}  // namespace

int NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Skips unnamed slots, or an empty name would match the first of them.
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return Names()[static_cast<std::size_t>(layer)];
}

int GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        // "Water" and "UI" give 16 | 32 = 48. Unknown names add no bit.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

// Layer 0 can't be defined. Repeating an existing definition succeeds, but renaming a layer or
// reusing another layer's name fails.
bool Define(int layer, std::string name) {
    if (layer < 1 || layer >= 32 || name.empty()) return false;
    auto& slot = Names()[static_cast<std::size_t>(layer)];
    if (!slot.empty()) return slot == name;
    if (NameToLayer(name) >= 0) return false;
    slot = std::move(name);
    return true;
}

}  // namespace engine::LayerMask
