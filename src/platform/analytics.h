#pragma once
// The analytics SDK: a dependency check that says whether the SDK can run on this device, and
// events by name with an ordered list of named parameters, each text or a number.

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The result of the dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

inline const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// The SDK's app object; its existence is what "the SDK has started" means.
struct AnalyticsApp {
    std::string name;
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // Checks (and where it can, fixes) what the SDK needs on the device. The result arrives later,
    // on the main thread. Throws std::runtime_error when the check cannot even be started.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
    // The SDK's default app, made on first use once the dependencies are available; null before.
    virtual const AnalyticsApp* DefaultInstance() = 0;

    // Throws std::runtime_error when the event cannot be recorded.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace platform
