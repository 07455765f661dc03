#pragma once
// The remote-configuration SDK: local defaults, a fetch from the server (which may throttle),
// activation of the fetched values, and each key's active value as text or a number.

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/float_chars.h"

namespace platform {

// How a fetch task ended.
enum class FetchTaskState { Completed, Faulted, Canceled };

// What the SDK remembers of the latest fetch.
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // When a throttled client may fetch again.
    std::chrono::system_clock::time_point throttledEndTime{};
    // When the latest successful fetch was made.
    std::chrono::system_clock::time_point fetchTime{};
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigValue {
    std::string text;  // empty for a key that has no value anywhere
    ValueSource source = ValueSource::StaticValue;

    // The value as a number, read the same way on every locale ("40.9", "-3", "1e2"); null when
    // the text is not one number, or is not finite.
    std::optional<double> DoubleValue() const {
        const char* first = text.data();
        const char* last = first + text.size();
        while (first < last && (*first == ' ' || *first == '\t')) ++first;
        while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
        if (first < last && *first == '+') ++first;
        double value = 0;
        const auto [end, error] = engine::FloatFromChars(first, last, value);
        if (first == last || error != std::errc() || end != last || !std::isfinite(value))
            return std::nullopt;
        return value;
    }
};

class RemoteConfigSdk {
public:
    virtual ~RemoteConfigSdk() = default;

    // Registers local defaults, in the given order. Takes effect at once; nothing to await.
    virtual void SetDefaults(const std::vector<std::pair<std::string, double>>& defaults) = 0;
    // Asks the server for values unless the latest successful fetch is younger than
    // `cacheExpiration`. Completes later on the main thread; Info() then tells the outcome.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration,
                            std::function<void(FetchTaskState)> onDone) = 0;
    virtual ConfigInfo Info() const = 0;
    // Makes the fetched values the active ones. Completes later on the main thread; `activated`
    // is false when there was nothing new to activate.
    virtual void ActivateAsync(std::function<void(bool activated)> onDone) = 0;
    // The active value of a key: fetched and activated, else the default, else empty.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace platform
