#pragma once
// The attribution SDK: named in-app events, each with optional text values.

#include <string>
#include <utility>
#include <vector>

namespace platform {

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    // Throws std::runtime_error when the event cannot be recorded.
    virtual void SendEvent(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& values) = 0;
};

}  // namespace platform
