#pragma once
// The local ad network: one stand-in serving both ad SDK roles (the mediation SDK and the second
// network), so the app's ad code runs, shows and can be watched on the desktop.
//
// Its faults are switches, declared as settings under "ads." so that the environment, the
// settings file and the script driver's `set` can change them while it runs:
//   ads.fill.<kind>           chance (0..1) that a load fills; kinds: interstitial, rewarded,
//                             banner, mrec, fallback_interstitial, app_open
//   ads.init_latency          seconds until the mediation SDK reports ready
//   ads.load_latency          seconds a load takes
//   ads.display_failure       chance (0..1) that showing a full-screen ad fails
//   ads.close_event           how a closed ad reports it: normal, late, twice or never
//   ads.close_late_seconds    how late a "late" close event comes
//   ads.event_thread          who raises events: main, worker or mixed (each event at random)
//   ads.revenue               US dollars paid per impression
//   ads.network_name          the network named in each impression
//   ads.auto_close_seconds    headless only: a shown ad closes itself after this long (0: never)
//   ads.step_mode             nothing completes by itself; the caller drives every step
//   ads.label_ads             every full-screen ad and banner carries an "Ad" label
//   ads.seed                  seed of the fill and failure draws
//
// Every load request is kept in a request log with its child-directed tag (the mediation SDK's
// SetChildDirected, or the second network's AdRequest), logged as "Ad request: ..." and
// appended to ad_requests.jsonl in the data folder.
//
// An ad on screen is a panel ("AdPanel") over the whole window, whatever stage the scenes keep
// to, with an "Ad" card and a "CloseAd" button; like an ad on a phone it pauses the app while
// it is up (World::Cover), and nothing tapped reaches the app behind it. Banners and medium
// rectangles are drawn at the bottom centre. Everything here runs on the main thread except the
// handlers it hands to its worker thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ad_network.h"
#include "platform/engine.h"
#include "platform/mediation.h"

namespace sdk {

class EventWorker;

enum class AdKind { Interstitial, Rewarded, Banner, Mrec, FallbackInterstitial, AppOpen };
enum class CloseEvent { Normal, Late, Twice, Never };
enum class EventThread { Main, Worker, Mixed };

struct AdNetworkSwitches {
    double fill[6] = {1, 1, 1, 1, 1, 1};  // by AdKind
    double initLatency = 0.5;
    double loadLatency = 1;
    double displayFailure = 0;
    CloseEvent closeEvent = CloseEvent::Normal;
    double closeLateSeconds = 3;
    EventThread eventThread = EventThread::Main;
    double revenue = 0.002;
    std::string networkName = "LocalNetwork";
    double autoCloseSeconds = 5;
    bool stepMode = false;
    bool labelAds = false;
};

struct AdRequestEntry {
    AdKind kind;
    std::string unit;
    bool childDirected;
};

class LocalAdNetwork : public platform::MediationSdk,
                       public platform::AdNetworkSdk,
                       public std::enable_shared_from_this<LocalAdNetwork> {
public:
    explicit LocalAdNetwork(bool headless);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // Declares the "ads." switches and follows their changes; a malformed value is an error
    // naming the setting, and the switch keeps its previous value.
    void DeclareSettings();
    const AdNetworkSwitches& switches() const { return switches_; }

    // The mediation SDK.
    void SetSdkKey(const std::string& sdkKey) override;
    void SetChildDirected(bool childDirected) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, platform::AdViewPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void CreateMRec(const std::string& adUnitId, platform::AdViewPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;

    // The second network.
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<platform::NetworkInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    void LoadAppOpenAd(const std::string& adUnitId, platform::ScreenOrientation orientation,
                       const platform::AdRequest& request, AppOpenLoaded completion) override;

    // Once per frame, on the main thread, with real seconds: due loads, closes and late events.
    void Tick(double now);

    // Step by step. Each acts on the oldest ad of the unit in the right state and is false when
    // there is none.
    bool CompleteInit();
    bool CompleteLoad(const std::string& adUnitId, bool filled = true);
    bool Close(const std::string& adUnitId, bool earnedReward = true);
    bool FailDisplay(const std::string& adUnitId);
    bool Click(const std::string& adUnitId);
    // Waits until the worker thread has raised everything handed to it.
    void Flush();

    bool IsLoading(const std::string& adUnitId) const;
    bool IsShowing(const std::string& adUnitId) const;
    // A banner or medium rectangle currently drawn.
    bool IsViewVisible(const std::string& adUnitId) const;
    // Loads asked for the unit so far (every kind).
    int LoadRequests(const std::string& adUnitId) const;
    // Full-screen ads asked to show so far, by unit (display failures included).
    int Impressions(const std::string& adUnitId) const;
    bool HasSdkKey() const { return hasSdkKey_; }
    // Every load request so far, in order.
    const std::vector<AdRequestEntry>& requestLog() const { return requestLog_; }

    struct Record;
    class InterstitialObject;
    class AppOpenObject;

private:
    struct Timed {
        double due;
        std::uint64_t order;
        std::function<void()> action;
    };

    template <class... Args>
    void Raise(const Record& from, const platform::SdkEvent<Args...>& event,
               std::type_identity_t<Args>... args);
    void Deliver(bool onWorker, std::function<void()> call);
    void After(double seconds, std::function<void()> action);
    bool Draw(double chance);
    double Now() const;

    std::shared_ptr<Record> NewRecord(AdKind kind, const std::string& unit);
    std::shared_ptr<Record> Find(const std::string& unit, int state) const;
    std::shared_ptr<Record> FindView(const std::string& unit) const;
    void StartLoad(const std::shared_ptr<Record>& record);
    void LoadFullScreen(AdKind kind, const std::string& adUnitId);
    void ShowFullScreen(AdKind kind, const std::string& adUnitId);
    void FinishLoad(const std::shared_ptr<Record>& record, bool filled);
    void Show(const std::shared_ptr<Record>& record);
    void ShowFailed(const std::shared_ptr<Record>& record, const std::string& why);
    void Closed(const std::shared_ptr<Record>& record, bool earnedReward);
    void RaiseClose(const std::shared_ptr<Record>& record);
    void SetViewVisible(const std::shared_ptr<Record>& record, bool visible);
    void Forget(const std::shared_ptr<Record>& record);
    // A full-screen ad pauses the app from when it shows until it goes.
    void Cover(const std::shared_ptr<Record>& record, bool covers);

    void OpenPanel(const std::shared_ptr<Record>& record);
    void OpenView(const std::shared_ptr<Record>& record);
    void RemovePanel(const std::shared_ptr<Record>& record);
    void AddAdCard(engine::GameObject* parent, engine::Vector2 size, int titleSize);
    void AddAdBadge(engine::GameObject* parent, engine::Vector2 corner, engine::Vector2 offset,
                    engine::Vector2 size, int fontSize);
    void LogRequest(const Record& record);
    platform::AdInfo InfoOf(const Record& record) const;

    bool headless_;
    AdNetworkSwitches switches_;
    std::mt19937 random_{1};
    bool hasSdkKey_ = false;
    bool childDirected_ = false;
    bool requestFileFailed_ = false;
    std::vector<AdRequestEntry> requestLog_;
    bool initialized_ = false;
    bool initPending_ = false;
    std::vector<std::shared_ptr<Record>> records_;
    std::vector<Timed> timed_;
    std::uint64_t timedOrder_ = 0;
    int nextRecordId_ = 0;
    std::vector<std::pair<std::string, int>> loadRequests_;
    std::vector<std::pair<std::string, int>> impressions_;
    std::unique_ptr<EventWorker> worker_;
};

}  // namespace sdk
