#include "platform/services.h"

#include "engine/world.h"

namespace platform::Services {

namespace detail {
void Put(std::type_index type, std::shared_ptr<void> service) {
    engine::World::Current().services()[type] = std::move(service);
}

void* Find(std::type_index type) {
    // Outside a world there is no service (a worker thread asking after the world has gone).
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    auto it = world->services().find(type);
    return it == world->services().end() ? nullptr : it->second.get();
}
}  // namespace detail

}  // namespace platform::Services
