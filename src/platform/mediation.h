#pragma once
// The ad-mediation SDK: one SDK key, then four kinds of ad unit (interstitial, rewarded, banner,
// medium rectangle) named by their unit identifiers, each with its events.
//
// Subscribe and unsubscribe on the main thread. The SDK may raise events on any thread, so a
// handler that needs the main thread hands its work to the main-thread dispatcher.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace platform {

// A list of handlers with tokens to remove them again. Shared by both ad SDKs.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    // The SDK copies the handlers on the main thread and may call the copies on another one.
    std::vector<Handler> Snapshot() const {
        std::vector<Handler> copy;
        copy.reserve(handlers_.size());
        for (const auto& entry : handlers_) copy.push_back(entry.second);
        return copy;
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

// What the SDK tells about one impression or load.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;
    double revenue = 0;  // US dollars for this impression
};

struct ErrorInfo {
    int code = 0;
    std::string message;
    std::string ToString() const {
        return "ErrorInfo{code: " + std::to_string(code) + ", message: " + message + "}";
    }
};

struct Reward {
    std::string label;
    int amount = 0;
};

enum class AdViewPosition { TopCenter, BottomCenter, Centered };

// Events of a full-screen unit; every handler is told the unit identifier first.
struct FullscreenAdEvents {
    SdkEvent<std::string, AdInfo> loaded;
    SdkEvent<std::string, ErrorInfo> loadFailed;
    SdkEvent<std::string, AdInfo> displayed;
    SdkEvent<std::string, ErrorInfo, AdInfo> displayFailed;
    SdkEvent<std::string, AdInfo> clicked;
    SdkEvent<std::string, AdInfo> hidden;
    SdkEvent<std::string, AdInfo> revenuePaid;
};

struct RewardedAdEvents : FullscreenAdEvents {
    SdkEvent<std::string, Reward, AdInfo> receivedReward;
};

// Events of a banner or a medium rectangle.
struct AdViewEvents {
    SdkEvent<std::string, AdInfo> loaded;
    SdkEvent<std::string, ErrorInfo> loadFailed;
    SdkEvent<std::string, AdInfo> clicked;
    SdkEvent<std::string, AdInfo> revenuePaid;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    SdkEvent<> sdkInitialized;
    FullscreenAdEvents interstitialEvents;
    RewardedAdEvents rewardedEvents;
    AdViewEvents bannerEvents;
    AdViewEvents mrecEvents;

    // The key is a secret: the SDK keeps it to itself.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Tags every later ad request as coming from an app directed at children.
    virtual void SetChildDirected(bool childDirected) = 0;
    // Raises sdkInitialized once it is done.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // A banner loads as soon as it is created and stays hidden until shown.
    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
};

}  // namespace platform
