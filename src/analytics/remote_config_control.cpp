/*
 * Holds the numbers that steer ads and start-up, and refreshes them from the remote configuration
 * service. InitializeConfigService fills the integer fields from PlayerPrefs, registers them as
 * the service's defaults and starts a fetch. OnFetchCompleted looks at how the fetch ended, and on
 * success RefrectProperties copies the active values into the fields, runs the static callbacks
 * and writes the integers back to PlayerPrefs. A key with no value or with unreadable text leaves
 * its field as it was, so readers have a number to use before, during and after a fetch.
 */
#include "analytics/remote_config_control.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace {
const char* const kAppOpenAds = "appOpenAds";
const char* const kTimeLoadStartapp = "time_load_startapp";
const char* const kAdsIntervalAndroid = "ads_interval_android";
const char* const kAndroidBannerOn = "android_banner_on";

// gmtime_r fills the caller's own tm, so no static buffer is shared between threads. With a
// four-digit year the text is 23 characters, which fits the buffer with its terminator.
std::string TimeText(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// Default stream formatting keeps six significant digits, so 3000000000 reads 3e+09 in a warning.
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

void RemoteConfigControl::Awake() { instance = this; }

void RemoteConfigControl::OnDestroy() {
    // An older holder may be destroyed after a newer one took over in Awake; the test keeps the
    // newer one registered.
    if (instance == this) instance = nullptr;
}

// The cache is read before the service is looked up, so without a service the fields still hold
// the last values stored, or Defaults on a first launch. In that case isServiceInitialized stays
// false and no fetch starts.
void RemoteConfigControl::InitializeConfigService() {
    appOpenAds = engine::PlayerPrefs::GetInt(kAppOpenAds, Defaults::appOpenAds);
    time_load_startapp = engine::PlayerPrefs::GetInt(kTimeLoadStartapp, Defaults::time_load_startapp);
    ads_interval_android = engine::PlayerPrefs::GetInt(kAdsIntervalAndroid, Defaults::ads_interval_android);
    android_banner_on = engine::PlayerPrefs::GetInt(kAndroidBannerOn, Defaults::android_banner_on);

    auto* service = platform::Services::Get<platform::RemoteConfigSdk>();
    if (!service) {
        engine::Debug::LogError("RemoteConfig: no remote configuration service; keeping the cached values");
        return;
    }
    // The values just read from the cache, not the Defaults constants, become the service's
    // defaults. The three m_Aoa timings are neither cached nor registered, so a new holder begins
    // with the constants for them.
    service->SetDefaults({
        {kAppOpenAds, appOpenAds},
        {kTimeLoadStartapp, time_load_startapp},
        {kAdsIntervalAndroid, ads_interval_android},
        {kAndroidBannerOn, android_banner_on},
    });
    engine::Debug::Log("RemoteConfig configured and ready!");
    isServiceInitialized = true;
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    auto* service = platform::Services::Get<platform::RemoteConfigSdk>();
    if (!service) {
        engine::Debug::LogError("RemoteConfig: no remote configuration service to fetch from");
        return;
    }
    engine::Debug::Log("Fetching data...");
    // The completion may come after this holder is gone (a scene unloaded meanwhile).
    engine::Ref<RemoteConfigControl> self(this);
    service->FetchAsync(std::chrono::seconds(0), [self](platform::FetchTaskState state) {
        if (self) self->OnFetchCompleted(state);
    });
}

void RemoteConfigControl::OnFetchCompleted(platform::FetchTaskState taskState) {
    // taskState only chooses a log line. What happens next depends on the service's own
    // lastFetchStatus below, so a canceled or faulted task does not return early.
    switch (taskState) {
        case platform::FetchTaskState::Canceled:
            engine::Debug::Log("Fetch canceled.");
            break;
        case platform::FetchTaskState::Faulted:
            engine::Debug::Log("Fetch encountered an error.");
            break;
        case platform::FetchTaskState::Completed:
            engine::Debug::Log("Fetch completed successfully!");
            break;
    }
    auto* service = platform::Services::Get<platform::RemoteConfigSdk>();
    if (!service) {
        // Whoever waits for the end of the fetch is told even when the service has gone.
        if (OnFetchDone) OnFetchDone();
        return;
    }
    const platform::ConfigInfo info = service->Info();
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Success:
            // The activation is not waited for: the values read now are those already active,
            // so a newly fetched value takes effect at the next applied fetch (the next launch).
            service->ActivateAsync([](bool) {});
            engine::Debug::Log("Remote data loaded and ready (last fetch time " + TimeText(info.fetchTime) +
                               ").");
            RefrectProperties();
            break;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled) {
                engine::Debug::Log("Fetch throttled until " + TimeText(info.throttledEndTime));
            } else {
                engine::Debug::Log("Fetch failed for unknown reason");
            }
            break;
        case platform::LastFetchStatus::Pending:
            engine::Debug::Log("Latest Fetch call still pending.");
            break;
    }
    if (OnFetchDone) OnFetchDone();
}

std::optional<double> RemoteConfigControl::ReadNumber(const std::string& key) const {
    auto* service = platform::Services::Get<platform::RemoteConfigSdk>();
    if (!service) return std::nullopt;
    const platform::ConfigValue value = service->GetValue(key);
    // A static source with empty text means the key has no value. This is tested before
    // DoubleValue so that the warning names the right cause.
    if (value.source == platform::ValueSource::StaticValue && value.text.empty()) {
        engine::Debug::LogWarning("RemoteConfig: \"" + key + "\" has no value; keeping the previous one");
        return std::nullopt;
    }
    auto number = value.DoubleValue();
    if (!number) {
        engine::Debug::LogWarning("RemoteConfig: \"" + key +
                                  "\" is not a number; keeping the previous value");
    }
    return number;
}

void RemoteConfigControl::ApplyInt(const std::string& key, int& field) const {
    const auto number = ReadNumber(key);
    if (!number) return;
    // Truncation goes toward zero: 25.9 gives 25 and -0.5 gives 0. The range is tested on the
    // double, before the cast, because converting a value beyond int's range is undefined;
    // 3000000000 is above 2147483647, so the field keeps its old value.
    const double whole = std::trunc(*number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        engine::Debug::LogWarning("RemoteConfig: \"" + key + "\" = " + NumberText(*number) +
                                  " is out of range; keeping the previous value");
        return;
    }
    field = static_cast<int>(whole);
}

void RemoteConfigControl::ApplyDouble(const std::string& key, double& field) const {
    if (const auto number = ReadNumber(key)) field = *number;
}

void RemoteConfigControl::RefrectProperties() {
    ApplyInt(kAppOpenAds, appOpenAds);
    ApplyInt(kTimeLoadStartapp, time_load_startapp);
    ApplyInt(kAdsIntervalAndroid, ads_interval_android);
    ApplyInt(kAndroidBannerOn, android_banner_on);

    // All three timings are read before the callback, which takes them in one call; a key without
    // a usable value hands over its previous number.
    ApplyDouble("m_AoaTimeBetweenStep", m_AoaTimeBetweenStep);
    ApplyDouble("m_AoaPauseTimeNeedToShowAds", m_AoaPauseTimeNeedToShowAds);
    ApplyDouble("m_AoaTimeNeedToChangeFlag", m_AoaTimeNeedToChangeFlag);
    if (onAppOpenTiming)
        onAppOpenTiming(m_AoaTimeBetweenStep, m_AoaPauseTimeNeedToShowAds, m_AoaTimeNeedToChangeFlag);

    // The fields are stored, not the raw remote values, so a key that ApplyInt refused puts its
    // previous number back in the cache.
    engine::PlayerPrefs::SetInt(kAppOpenAds, appOpenAds);
    engine::PlayerPrefs::SetInt(kTimeLoadStartapp, time_load_startapp);
    engine::PlayerPrefs::SetInt(kAdsIntervalAndroid, ads_interval_android);
    engine::PlayerPrefs::SetInt(kAndroidBannerOn, android_banner_on);
    isDataFetched = true;

    if (android_banner_on == 1) {
        if (onCheckBanner) onCheckBanner();
    } else if (onHideBanner) {
        onHideBanner();
    }
}

namespace {
const engine::StaticReset remoteConfigStatics =
    engine::ResetToInitial(RemoteConfigControl::instance, RemoteConfigControl::onCheckBanner,
                           RemoteConfigControl::onHideBanner, RemoteConfigControl::onAppOpenTiming);
}  // namespace
