#include "platform/services.h"

#include <unordered_map>

namespace platform::Services {

namespace {
std::unordered_map<std::type_index, std::shared_ptr<void>>& Registry() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> registry;
    return registry;
}
}  // namespace

namespace detail {
void Put(std::type_index type, std::shared_ptr<void> service) { Registry()[type] = std::move(service); }

void* Find(std::type_index type) {
    auto it = Registry().find(type);
    return it == Registry().end() ? nullptr : it->second.get();
}
}  // namespace detail

void Clear() { Registry().clear(); }

}  // namespace platform::Services
