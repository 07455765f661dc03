/*
 * Serves configuration values in three layers: a fetch reads the server file into fetched_,
 * activation copies that to active_ and saves it, and GetValue looks in active_ and then in
 * defaults_. Fetched values therefore stay invisible until they are activated. Fetching and
 * activating run through the deferred queue and report by callback. The values saved by an earlier
 * run are loaded once, by whichever of SetDefaults, FetchAsync or the activation step comes first;
 * GetValue does not load them itself.
 */
#include "sdk/remote_config/remote_config_stand_in.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/data_file.h"
#include "engine/world.h"
#include "platform/console.h"
#include "sdk/common/settings_values.h"

namespace sdk {

namespace {
// Whole numbers are written without a fraction, so 3.0 gives "3" where the JSON dump would give
// "3.0"; 0.5 gives "0.5". The 1e15 bound keeps the cast within long long and within the whole
// numbers a double holds exactly.
std::string NumberText(double value) {
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    return nlohmann::json(value).dump();
}

double Now() { return engine::World::Current().clock().realtime; }

constexpr std::uintmax_t kMaxServerBytes = 1024 * 1024;

// Like the service's own SDK, the activated values outlive the run: they are what the next
// launch reads before its own activation. Without a data folder (a bare test world) they stay
// in memory.
std::string ActiveFile() {
    // An empty path tells LoadActive and SaveActive to leave the disk alone.
    const std::string folder = engine::World::Current().dataPath();
    return folder.empty() ? std::string() : folder + "/remote_config_active.json";
}
}  // namespace

void RemoteConfigStandIn::LoadActive() {
    if (activeLoaded_) return;
    // Set before reading, so a failed read is not tried again and a later call cannot put old
    // saved values over newly activated ones.
    activeLoaded_ = true;
    const std::string path = ActiveFile();
    if (path.empty()) return;
    std::string problem;
    const auto text = engine::DataFile::Read(path, kMaxServerBytes, problem);
    if (!text) {
        // No text and no problem is treated as nothing saved, and passes without a log line.
        if (!problem.empty())
            engine::Debug::LogError("Remote configuration stand-in: " + problem +
                                    "; starting with no active values");
        return;
    }
    // The final false turns off exceptions: bad JSON comes back as a discarded value, tested
    // below.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Debug::LogError("Remote configuration stand-in: " + path +
                                " is not a JSON object of keys and texts; starting with no active values");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // SaveActive writes only texts, so a value of another type is skipped.
        if (value.is_string()) active_[key] = value.get<std::string>();
    }
}

void RemoteConfigStandIn::SaveActive() const {
    const std::string path = ActiveFile();
    if (path.empty()) return;
    std::string problem;
    if (!engine::DataFile::WriteAtomically(path, nlohmann::json(active_).dump() + '\n', problem))
        engine::Debug::LogError("Remote configuration stand-in: " + problem);
}

RemoteConfigStandIn::RemoteConfigStandIn() { DeclareSettings(); }

void RemoteConfigStandIn::DeclareSettings() {
    DeclareSetting("remote_config.file");
    DeclareSetting("remote_config.latency");
    DeclareSetting("remote_config.throttle_seconds");
    DeclareSetting("remote_config.failure");
}

void RemoteConfigStandIn::SetDefaults(const std::vector<std::pair<std::string, double>>& defaults) {
    LoadActive();
    // Merges: a repeated key takes the new value, and keys from earlier calls remain.
    for (const auto& [key, value] : defaults) defaults_[key] = value;
}

void RemoteConfigStandIn::FetchAsync(std::chrono::seconds cacheExpiration,
                                     std::function<void(platform::FetchTaskState)> onDone) {
    ++fetchesStarted_;
    LoadActive();
    // The latency is read when the fetch is asked for, but the settings that decide its outcome
    // are read in CompleteFetch, after the delay.
    later_->After(NumberSetting("remote_config.latency"),
                  [this, cacheExpiration, onDone = std::move(onDone)] {
                      const platform::FetchTaskState state = CompleteFetch(cacheExpiration);
                      if (onDone) onDone(state);
                  });
}

// Decides the outcome in a fixed order: fresh cache, throttling, forced failure, then the server
// file. A fresh cache therefore hides a throttle or failure setting.
platform::FetchTaskState RemoteConfigStandIn::CompleteFetch(std::chrono::seconds cacheExpiration) {
    using platform::FetchFailureReason;
    using platform::FetchTaskState;
    using platform::LastFetchStatus;

    // With a success at realtime 100 and an expiration of 60 seconds, a fetch completing at 159 is
    // answered from the cache and one at 160 goes on. An expiration of 0 always goes on. The
    // cached answer does not mark anything as new to activate.
    if (lastSuccessRealtime_ &&
        Now() - *lastSuccessRealtime_ < static_cast<double>(cacheExpiration.count())) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        return FetchTaskState::Completed;
    }
    const double throttle = NumberSetting("remote_config.throttle_seconds");
    if (throttle > 0) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        info_.throttledEndTime = std::chrono::system_clock::now() +
                                 std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                     std::chrono::duration<double>(throttle));
        return FetchTaskState::Faulted;
    }
    const std::string failure = TextSetting("remote_config.failure");
    // The task completes while the status says Pending, so a caller has to look at Info() as well
    // as the task state. No success time is recorded, so this does not start a cache period.
    if (failure == "pending") {
        info_.lastFetchStatus = LastFetchStatus::Pending;
        return FetchTaskState::Completed;
    }
    // Both leave the same failure in info_; only the returned task state tells them apart.
    if (failure == "error" || failure == "cancel") {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        return failure == "error" ? FetchTaskState::Faulted : FetchTaskState::Canceled;
    }
    if (failure != "none") {
        engine::Debug::LogError("setting remote_config.failure: '" + failure +
                                "' is not one of none, error, cancel, pending; serving normally");
    }
    auto served = ReadServer();
    // fetched_ and the last success time are left alone, so values fetched earlier can still be
    // activated.
    if (!served) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        return FetchTaskState::Faulted;
    }
    // Replaces the whole set, so a key removed from the file also disappears from the active
    // values at the next activation.
    fetched_ = std::move(*served);
    fetchedUnactivated_ = true;
    lastSuccessRealtime_ = Now();
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = std::chrono::system_clock::now();
    return FetchTaskState::Completed;
}

std::optional<std::map<std::string, std::string>> RemoteConfigStandIn::ReadServer() {
    ++serverReads_;
    const std::string path = TextSetting("remote_config.file");
    std::map<std::string, std::string> values;
    // An empty map is a successful answer, unlike nullopt: activating it clears the active values.
    if (path.empty()) return values;
    // Reading a FIFO or a device would block the frame for ever; a huge file would stall it.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A missing file passes this test and is reported by the failed open below. If the size cannot
    // be read, file_size returns the largest uintmax_t, which exceeds the limit and is refused
    // too.
    if (std::filesystem::exists(status) && (!std::filesystem::is_regular_file(status) ||
                                            std::filesystem::file_size(path, error) > kMaxServerBytes)) {
        engine::Debug::LogError("setting remote_config.file: " + path + " is not a regular file of at most " +
                                std::to_string(kMaxServerBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        engine::Debug::LogError("setting remote_config.file: cannot read " + path);
        return std::nullopt;
    }
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Debug::LogError("setting remote_config.file: " + path +
                                " is not a JSON object of keys and values");
        return std::nullopt;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number()) {
            // Going through NumberText gives served numbers the same form as defaults: 5 and 5.0
            // both become "5".
            values[key] = NumberText(value.get<double>());
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>() ? "true" : "false";
        } else {
            engine::Debug::LogError("setting remote_config.file: in " + path + ", \"" + key +
                                    "\" is neither a number nor text; the key is not served");
        }
    }
    return values;
}

void RemoteConfigStandIn::ActivateAsync(std::function<void(bool activated)> onDone) {
    later_->After(0, [this, onDone = std::move(onDone)] {
        // False when nothing was fetched since the last activation; onDone is still called, with
        // false.
        const bool activated = fetchedUnactivated_;
        // Must come before active_ is replaced, otherwise a first load afterwards would merge the
        // older saved values into the new ones.
        LoadActive();
        if (activated) {
            active_ = fetched_;
            SaveActive();
        }
        fetchedUnactivated_ = false;
        if (onDone) onDone(activated);
    });
}

// An active value wins over a default even when it is an empty text. A key in neither map gives an
// empty text marked StaticValue.
platform::ConfigValue RemoteConfigStandIn::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end())
        return {it->second, platform::ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return {NumberText(it->second), platform::ValueSource::DefaultValue};
    }
    return {"", platform::ValueSource::StaticValue};
}

}  // namespace sdk
