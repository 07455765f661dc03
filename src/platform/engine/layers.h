#pragma once
// Render layers by name (0 "Default", 5 "UI", others defined by the content).

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::LayerMask {
int NameToLayer(std::string_view name);  // -1 when unknown
std::string LayerToName(int layer);      // "" when unknown
int GetMask(std::initializer_list<std::string_view> names);
// Names a layer slot (1..31); returns false for a taken slot or a bad index.
bool Define(int layer, std::string name);
inline constexpr int Everything = ~0;
}  // namespace engine::LayerMask
