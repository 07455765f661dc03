#include "platform/engine/static_reset.h"

#include <vector>

#include "engine/static_resets.h"

namespace engine {

namespace {
// Made on first use: registrations run during static initialisation, in whatever order the
// translation units are initialised, so the list must exist before the first of them.
std::vector<std::function<void()>>& Registry() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> reset) { Registry().push_back(std::move(reset)); }

void RunStaticResets() {
    for (const auto& reset : Registry()) reset();
}

}  // namespace engine
