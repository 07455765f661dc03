#pragma once
// The second ad network: interstitials and app-open ads. Each ad is an object with its own
// events; subscribe on the main thread. Events and load completions may arrive on another
// thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/mediation.h"

namespace platform {

struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// A paid event's value: micro-units of the currency.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

// The targeting of a load.
struct AdRequest {
    // The request comes from an app directed at children: the network serves it accordingly.
    bool tagForChildDirectedTreatment = false;
};

enum class ScreenOrientation { Portrait, Landscape };

class NetworkInterstitialAd {
public:
    virtual ~NetworkInterstitialAd() = default;

    SdkEvent<> onAdLoaded;
    SdkEvent<AdError> onAdFailedToLoad;
    SdkEvent<> onAdClosed;
    SdkEvent<AdError> onAdFailedToShow;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // After this the object raises nothing more.
    virtual void Destroy() = 0;
};

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;

    SdkEvent<> onAdDidDismissFullScreenContent;
    SdkEvent<AdError> onAdFailedToPresentFullScreenContent;
    SdkEvent<> onAdDidPresentFullScreenContent;
    SdkEvent<> onAdDidRecordImpression;
    SdkEvent<AdValue> onPaidEvent;

    virtual void Show() = 0;
};

class AdNetworkSdk {
public:
    virtual ~AdNetworkSdk() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<NetworkInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The completion gets the ad, or null and the error.
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               const AdRequest& request, AppOpenLoaded completion) = 0;
};

}  // namespace platform
