// LocalAdNetwork, what every ad kind shares. Contents: kind names and small helpers; the
// settings; draws, delays and event delivery (main thread or worker); the records; starting the
// mediation SDK and the second network; the life of one ad (load, show, fail, close, the close
// event's faults); step mode; what the ads look like. The requests of each kind are in
// local_ad_network_full_screen.cpp and local_ad_network_views.cpp.

#include "sdk/ads/local_ad_network.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/data_file.h"
#include "engine/world.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "sdk/ads/event_worker.h"
#include "sdk/ads/local_ad_network_record.h"

namespace sdk {

namespace {

// Used for the console line about a request. Unlike FormatOf, it gives the second network's
// interstitial a name of its own.
const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
        case AdKind::Banner:
            return "Banner";
        case AdKind::Mrec:
            return "Medium rectangle";
        case AdKind::FallbackInterstitial:
            return "Interstitial (second network)";
        case AdKind::AppOpen:
            return "App open";
    }
    return "Ad";
}

// The format that goes into AdInfo and the request file. Both interstitial kinds give "INTER", so
// this field alone does not tell the two networks apart.
const char* FormatOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::Banner:
            return "BANNER";
        case AdKind::Mrec:
            return "MREC";
        case AdKind::FallbackInterstitial:
            return "INTER";
        case AdKind::AppOpen:
            return "APP_OPEN";
    }
    return "";
}

// The whole text must be one finite number: "0.5" passes, while "0.5s" fails because strtod stops
// before the end, and "inf", "nan" and an overflowing "1e999" fail the isfinite check.
std::optional<double> ReadNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Only reports. The promise that the previous value stays holds because callers leave the switches
// untouched on this path.
void SettingError(const std::string& key, const std::string& expected) {
    engine::Debug::LogError("Ad network stand-in: setting \"" + key + "\" must be " + expected +
                            "; it keeps its previous value");
}

// With the anchors on the parent's corners and a zero sizeDelta, the object takes the parent's
// size and follows it when that changes.
engine::RectTransform* Stretch(GameObject* object) {
    auto* rect = object->transform()->asRect();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

// The label ignores presses, so text laid over a button, as on the close control, does not take
// the press meant for the button.
engine::Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, int size) {
    auto* object = GameObject::CreateUI(name, parent->transform());
    Stretch(object);
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::white();
    label->raycastTarget = false;
    return label;
}

// Separates the kinds that take the SDK-wide child-directed tag from the second network's two, the
// fallback interstitial and the app open ad.
bool IsMediation(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::Rewarded || kind == AdKind::Banner ||
           kind == AdKind::Mrec;
}

// Panels need a world with a scene to create objects in. Without one an ad still goes through its
// states and events, just with nothing on screen.
bool CanBuildUi() {
    auto* world = engine::World::CurrentOrNull();
    return world && world->creationScene();
}

}  // namespace

// Where no worker thread is available the pointer stays null, and Deliver then calls handlers
// directly whatever the event thread setting says.
LocalAdNetwork::LocalAdNetwork(bool headless)
    : headless_(headless), worker_(kEventWorkerAvailable ? std::make_unique<EventWorker>() : nullptr) {}

LocalAdNetwork::~LocalAdNetwork() {
    // The worker goes first: nothing may raise into an app that is being torn down.
    worker_.reset();
}

// Call this on an instance already owned by a shared_ptr, not from the constructor: weak_from_this
// is empty until then, and every callback below would return without applying anything. The weak
// pointer also lets the settings outlive the network.
void LocalAdNetwork::DeclareSettings() {
    std::weak_ptr<LocalAdNetwork> weak = weak_from_this();
    // Defaults and ranges come from the settings catalogue.
    auto number = [weak](const std::string& key, std::function<void(AdNetworkSwitches&, double)> apply) {
        engine::Settings::DeclareListed(key, [weak, key, apply](const std::string& value) {
            auto self = weak.lock();
            if (!self) return;
            const auto* setting = engine::Settings::Find(key);
            auto parsed = ReadNumber(value);
            // Both ends of the range are allowed. A rejected value returns before apply, so the
            // switch keeps what it had.
            if (!parsed || !setting || *parsed < setting->low || *parsed > setting->high) {
                SettingError(key, setting ? engine::Settings::Allowed(*setting) : "a number");
                return;
            }
            apply(self->switches_, *parsed);
        });
    };
    // The order must match the numeric values of AdKind: Tick reads the fill chance with the kind
    // cast to an int, so a key moved here would set the chance of another kind.
    const char* fillKeys[6] = {"interstitial",          "rewarded", "banner", "mrec",
                               "fallback_interstitial", "app_open"};
    for (int kind = 0; kind < 6; ++kind) {
        number(std::string("ads.fill.") + fillKeys[kind],
               [kind](AdNetworkSwitches& s, double v) { s.fill[kind] = v; });
    }
    number("ads.init_latency", [](AdNetworkSwitches& s, double v) { s.initLatency = v; });
    number("ads.load_latency", [](AdNetworkSwitches& s, double v) { s.loadLatency = v; });
    number("ads.display_failure", [](AdNetworkSwitches& s, double v) { s.displayFailure = v; });
    number("ads.close_late_seconds", [](AdNetworkSwitches& s, double v) { s.closeLateSeconds = v; });
    number("ads.revenue", [](AdNetworkSwitches& s, double v) { s.revenue = v; });
    number("ads.auto_close_seconds", [](AdNetworkSwitches& s, double v) { s.autoCloseSeconds = v; });

    engine::Settings::DeclareListed("ads.close_event", [weak](const std::string& value) {
        auto self = weak.lock();
        if (!self) return;
        if (value == "normal")
            self->switches_.closeEvent = CloseEvent::Normal;
        else if (value == "late")
            self->switches_.closeEvent = CloseEvent::Late;
        else if (value == "twice")
            self->switches_.closeEvent = CloseEvent::Twice;
        else if (value == "never")
            self->switches_.closeEvent = CloseEvent::Never;
        else
            SettingError("ads.close_event", "one of normal, late, twice, never");
    });
    engine::Settings::DeclareListed("ads.event_thread", [weak](const std::string& value) {
        auto self = weak.lock();
        if (!self) return;
        if (value == "main")
            self->switches_.eventThread = EventThread::Main;
        else if (value == "worker")
            self->switches_.eventThread = EventThread::Worker;
        else if (value == "mixed")
            self->switches_.eventThread = EventThread::Mixed;
        else
            SettingError("ads.event_thread", "one of main, worker, mixed");
    });
    engine::Settings::DeclareListed("ads.network_name", [weak](const std::string& value) {
        auto self = weak.lock();
        if (!self) return;
        if (value.empty())
            SettingError("ads.network_name", "a name");
        else
            self->switches_.networkName = value;
    });
    auto flag = [weak](const std::string& key, bool AdNetworkSwitches::*field) {
        engine::Settings::DeclareListed(key, [weak, key, field](const std::string&) {
            auto self = weak.lock();
            if (!self) return;
            // The text handed to the callback is ignored; the value is read back by key so that
            // the settings do the parsing of true and false.
            if (auto on = engine::Settings::GetBool(key))
                self->switches_.*field = *on;
            else
                SettingError(key, "true or false");
        });
    };
    flag("ads.step_mode", &AdNetworkSwitches::stepMode);
    flag("ads.label_ads", &AdNetworkSwitches::labelAds);
    engine::Settings::DeclareListed("ads.seed", [weak](const std::string& value) {
        auto self = weak.lock();
        if (!self) return;
        std::uint32_t seed = 0;
        // The whole text must be an unsigned 32-bit number: "-1", "12x", an empty text and
        // "4294967296" are all refused. An accepted seed restarts the sequence of draws, even when
        // it equals the current one.
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (error != std::errc() || end != value.data() + value.size())
            SettingError("ads.seed", "a whole number");
        else
            self->random_.seed(seed);
    });
}

// Tick is fed from this same clock by InstallAdStandIns. Code that calls Tick by hand must pass
// times on this scale, since due times are computed from it.
double LocalAdNetwork::Now() const { return engine::Time::realtimeSinceStartup(); }

// Chances of 0 and 1 are settled without using a random number, so they do not shift the seeded
// sequence for later draws. With 0.3, the result is true when the sample lies below 0.3.
bool LocalAdNetwork::Draw(double chance) {
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(random_) < chance;
}

// The action runs from Tick, even for zero seconds, so it never runs inside the call that
// scheduled it. The rising order number keeps actions with equal due times in the order they were
// added.
void LocalAdNetwork::After(double seconds, std::function<void()> action) {
    timed_.push_back({Now() + seconds, ++timedOrder_, std::move(action)});
}

// Without the worker the call runs at once, inside the caller, and a handler may load, show or
// hide ads from there. Callers therefore bring the record's state up to date before they raise an
// event.
void LocalAdNetwork::Deliver(bool onWorker, std::function<void()> call) {
    if (onWorker && worker_)
        worker_->Post(std::move(call));
    else
        call();
}

// The handler list and the arguments are copied when the event is raised, so a queued delivery
// reads neither the record nor later subscription changes. type_identity_t keeps the arguments out
// of deduction: Args comes from the event alone, and the arguments convert to it.
template <class... Args>
void LocalAdNetwork::Raise(const Record& from, const platform::SdkEvent<Args...>& event,
                           std::type_identity_t<Args>... args) {
    auto handlers = event.Snapshot();
    if (handlers.empty()) return;
    Deliver(from.onWorker, [handlers = std::move(handlers), args...] {
        for (const auto& handler : handlers) handler(args...);
    });
}

// Ids only rise and new records go to the end of the list, so searches from the front meet the
// oldest record first. The Mixed setting uses one random draw per record; the others use none.
std::shared_ptr<LocalAdNetwork::Record> LocalAdNetwork::NewRecord(AdKind kind, const std::string& unit) {
    auto record = std::make_shared<Record>();
    record->id = ++nextRecordId_;
    record->kind = kind;
    record->unit = unit;
    // The mediation SDK tags all its requests alike; the second network's come with their own.
    record->childDirected = IsMediation(kind) && childDirected_;
    // One thread per ad, so an ad's own events keep their order.
    record->onWorker = switches_.eventThread == EventThread::Worker ||
                       (switches_.eventThread == EventThread::Mixed && Draw(0.5));
    records_.push_back(record);
    return record;
}

// states is a set of bits, such as kShowing | kReady, and any common bit matches. A record whose
// state is 0 cannot be found this way, which is how failed and closed ads drop out of sight.
std::shared_ptr<LocalAdNetwork::Record> LocalAdNetwork::Find(const std::string& unit, int states) const {
    for (const auto& record : records_) {
        if (record->unit == unit && (record->state & states)) return record;
    }
    return nullptr;
}

// Looks at the kind instead of the state, because a view's record stays in use while idle, after a
// failed load or while hidden.
std::shared_ptr<LocalAdNetwork::Record> LocalAdNetwork::FindView(const std::string& unit) const {
    for (const auto& record : records_) {
        if (record->unit == unit && (record->kind == AdKind::Banner || record->kind == AdKind::Mrec))
            return record;
    }
    return nullptr;
}

// Pass a pointer of your own, not a reference to an element of records_: erasing moves or destroys
// that element, and Cover still uses the reference afterwards. The record itself lives on for as
// long as the caller holds it, so events can be raised from it later.
void LocalAdNetwork::Forget(const std::shared_ptr<Record>& record) {
    RemovePanel(record);
    std::erase(records_, record);
    Cover(record, false);
}

// The world is covered while at least one record covers it. If two ads cover the app and one
// closes, any is still true and the app stays paused. The early return makes the call harmless for
// an ad that never covered anything.
void LocalAdNetwork::Cover(const std::shared_ptr<Record>& record, bool covers) {
    if (record->covers == covers) return;
    record->covers = covers;
    // The app resumes before the ad's close event is sent, as on a phone, where the close
    // event may also come late, twice or never.
    const bool any = std::any_of(records_.begin(), records_.end(), [](const auto& r) { return r->covers; });
    if (auto* world = engine::World::CurrentOrNull()) world->Cover(any);
}

// The network name and revenue are read at the time of the call, so a setting changed between load
// and show appears in the later events.
platform::AdInfo LocalAdNetwork::InfoOf(const Record& record) const {
    return {record.unit, FormatOf(record.kind), switches_.networkName, switches_.revenue};
}

// ---- the mediation SDK ----

void LocalAdNetwork::SetSdkKey(const std::string& sdkKey) { hasSdkKey_ = !sdkKey.empty(); }

void LocalAdNetwork::SetChildDirected(bool childDirected) { childDirected_ = childDirected; }

// Repeated calls are ignored while the start is pending or done. In step mode no timer is set, and
// the start stays pending until CompleteInit is called.
void LocalAdNetwork::InitializeSdk() {
    if (!hasSdkKey_) {
        engine::Debug::LogError("Ad network stand-in: initialisation needs an SDK key");
        return;
    }
    if (initialized_ || initPending_) return;
    initPending_ = true;
    if (!switches_.stepMode) After(switches_.initLatency, [this] { CompleteInit(); });
}

// Returns false when no start is pending, so the handlers cannot be run twice for one start.
// initialized_ is set first because a handler on the main thread runs before this returns. Having
// no record to follow, Mixed counts as the worker here.
bool LocalAdNetwork::CompleteInit() {
    if (!initPending_) return false;
    initPending_ = false;
    initialized_ = true;
    const bool onWorker = switches_.eventThread != EventThread::Main;
    auto handlers = sdkInitialized.Snapshot();
    Deliver(onWorker, [handlers] {
        for (const auto& handler : handlers) handler();
    });
    return true;
}

// ---- the second network ----

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
    if (!onComplete) return;
    // Each call gets its own completion, with no check for an earlier one, and step mode does not
    // hold it back: it needs only the ticks.
    After(switches_.initLatency,
          [this, onComplete] { Deliver(switches_.eventThread != EventThread::Main, onComplete); });
}

// ---- life of one ad ----

void LocalAdNetwork::StartLoad(const std::shared_ptr<Record>& record) {
    // The due time is set in step mode too, but Tick ignores it there. The request is logged and
    // counted per unit when the load starts, whether or not it is filled later.
    record->state = kLoading;
    record->loadDue = Now() + switches_.loadLatency;
    LogRequest(*record);
    for (auto& [unit, count] : loadRequests_) {
        if (unit == record->unit) {
            ++count;
            return;
        }
    }
    loadRequests_.emplace_back(record->unit, 1);
}

// Reached from Tick with a drawn result or from CompleteLoad with a chosen one. The state changes
// before any event, so a handler that shows the ad from its loaded event finds it ready.
void LocalAdNetwork::FinishLoad(const std::shared_ptr<Record>& record, bool filled) {
    const platform::ErrorInfo noFill{204, "No fill"};
    const bool view = record->kind == AdKind::Banner || record->kind == AdKind::Mrec;
    // An unfilled view goes back to idle and keeps its record for another load. An unfilled
    // full-screen ad gets 0, which Find does not match.
    record->state = filled ? kReady : (view ? kIdle : 0);
    const platform::AdInfo info = InfoOf(*record);
    switch (record->kind) {
        case AdKind::Interstitial:
            if (filled)
                Raise(*record, interstitialEvents.loaded, record->unit, info);
            else
                Raise(*record, interstitialEvents.loadFailed, record->unit, noFill);
            break;
        case AdKind::Rewarded:
            if (filled)
                Raise(*record, rewardedEvents.loaded, record->unit, info);
            else
                Raise(*record, rewardedEvents.loadFailed, record->unit, noFill);
            break;
        case AdKind::Banner:
        case AdKind::Mrec: {
            auto& events = record->kind == AdKind::Banner ? bannerEvents : mrecEvents;
            if (filled) {
                Raise(*record, events.loaded, record->unit, info);
                // Opens a view that was asked to be visible while still loading. The flag is read
                // after the event because a handler on the main thread may have hidden the view;
                // if it showed it instead, OpenView finds the panel and returns.
                if (record->visible) OpenView(record);
            } else {
                Raise(*record, events.loadFailed, record->unit, noFill);
            }
            break;
        }
        case AdKind::FallbackInterstitial:
            if (auto object = record->interstitial.lock()) {
                if (filled)
                    Raise(*record, object->onAdLoaded);
                else
                    Raise(*record, object->onAdFailedToLoad, platform::AdError{3, "No fill"});
            }
            break;
        case AdKind::AppOpen: {
            // Moving the completion out of the record means it is used once. It gets either an ad
            // or an error: filled gives the ad and an empty error, unfilled a null ad and the
            // error.
            auto completion = std::move(record->completion);
            std::shared_ptr<AppOpenObject> ad;
            if (filled) {
                ad = std::make_shared<AppOpenObject>(weak_from_this(), record);
                // The record refers to this object weakly. The queued completion keeps it alive
                // until the app has had its chance to take it.
                record->appOpen = ad;
            }
            if (completion) {
                std::optional<platform::AdError> error;
                if (!filled) error = platform::AdError{3, "No fill"};
                Deliver(record->onWorker, [completion, ad, error] { completion(ad, error); });
            }
            break;
        }
    }
    // Safe to leave until after the event: the state is already 0, so a handler that requests the
    // same unit again is not handed this record. The fallback interstitial's record stays in the
    // list, and so does a view's.
    if (!filled && !view && record->kind != AdKind::FallbackInterstitial) Forget(record);
}

// The outcome is reported from a later timed action, not inside this call. Without a ready ad the
// state still becomes kShowing, because ShowFailed ignores a record in any other state.
void LocalAdNetwork::Show(const std::shared_ptr<Record>& record) {
    if (record->state != kReady) {
        record->state = kShowing;
        After(0, [this, record] { ShowFailed(record, "no ad ready"); });
        return;
    }
    record->state = kShowing;
    bool counted = false;
    // A show with no ad ready has already returned, so it is not counted here.
    for (auto& [unit, count] : impressions_) {
        if (unit == record->unit) {
            ++count;
            counted = true;
        }
    }
    if (!counted) impressions_.emplace_back(record->unit, 1);
    // Step mode makes no draw; there the failure comes from FailDisplay. A failure drawn here
    // happens before Cover, so the app is not paused for it.
    if (!switches_.stepMode && Draw(switches_.displayFailure)) {
        After(0, [this, record] { ShowFailed(record, "the ad could not be displayed"); });
        return;
    }
    Cover(record, true);
    OpenPanel(record);
    // Only a headless run outside step mode closes by time. With a due time of zero seconds or
    // less nothing is set, and the ad waits for its button, the back key or Close.
    if (headless_ && !switches_.stepMode && switches_.autoCloseSeconds > 0)
        record->closeDue = Now() + switches_.autoCloseSeconds;
    // An ad that closed or failed before this action runs has left kShowing, and then neither the
    // displayed nor the revenue event is sent. The captured record stays alive even if Forget has
    // dropped it.
    After(0, [this, record] {
        if (record->state != kShowing) return;
        const platform::AdInfo info = InfoOf(*record);
        switch (record->kind) {
            case AdKind::Interstitial:
                Raise(*record, interstitialEvents.displayed, record->unit, info);
                Raise(*record, interstitialEvents.revenuePaid, record->unit, info);
                break;
            case AdKind::Rewarded:
                Raise(*record, rewardedEvents.displayed, record->unit, info);
                Raise(*record, rewardedEvents.revenuePaid, record->unit, info);
                break;
            case AdKind::AppOpen:
                if (auto ad = record->appOpen.lock()) {
                    Raise(*record, ad->onAdDidPresentFullScreenContent);
                    Raise(*record, ad->onAdDidRecordImpression);
                    // The value is in millionths of the currency unit: revenue of 0.0123 becomes
                    // 12300. Rounding keeps a product that lands just under a whole number from
                    // losing one.
                    Raise(*record, ad->onPaidEvent,
                          platform::AdValue{static_cast<std::int64_t>(std::llround(info.revenue * 1e6)),
                                            "USD"});
                }
                break;
            default:
                break;
        }
    });
}

// The state check makes a second call do nothing, as when FailDisplay has already failed an ad
// whose own failure timer is still waiting.
void LocalAdNetwork::ShowFailed(const std::shared_ptr<Record>& record, const std::string& why) {
    if (record->state != kShowing) return;
    // The panel goes and the app resumes before the event is raised, so a handler may start the
    // next load or show at once.
    Forget(record);
    record->state = 0;
    const platform::AdInfo info = InfoOf(*record);
    switch (record->kind) {
        case AdKind::Interstitial:
            Raise(*record, interstitialEvents.displayFailed, record->unit, platform::ErrorInfo{-23, why},
                  info);
            break;
        case AdKind::Rewarded:
            Raise(*record, rewardedEvents.displayFailed, record->unit, platform::ErrorInfo{-23, why}, info);
            break;
        case AdKind::FallbackInterstitial:
            if (auto object = record->interstitial.lock(); object && !object->destroyed()) {
                Raise(*record, object->onAdFailedToShow, platform::AdError{-1, why});
            }
            break;
        case AdKind::AppOpen:
            if (auto ad = record->appOpen.lock())
                Raise(*record, ad->onAdFailedToPresentFullScreenContent, platform::AdError{-1, why});
            break;
        default:
            break;
    }
}

// The close button, the back key, the timed close and the step-by-step Close all end here. The
// first one takes the ad out of kShowing; the others then return without raising anything.
void LocalAdNetwork::Closed(const std::shared_ptr<Record>& record, bool earnedReward) {
    if (record->state != kShowing) return;
    Forget(record);
    record->state = 0;
    // The reward is raised before the close event and does not depend on the close setting, so it
    // arrives even when the close event is late or never sent.
    if (record->kind == AdKind::Rewarded && earnedReward) {
        Raise(*record, rewardedEvents.receivedReward, record->unit, platform::Reward{"reward", 1},
              InfoOf(*record));
    }
    switch (switches_.closeEvent) {
        case CloseEvent::Normal:
            RaiseClose(record);
            break;
        case CloseEvent::Twice:
            RaiseClose(record);
            RaiseClose(record);
            break;
        case CloseEvent::Late:
            // The captured record outlives its place in records_, so the event still has its unit
            // and thread. With a delay of 3 it goes out in the first Tick at least 3 seconds from
            // now.
            After(switches_.closeLateSeconds, [this, record] { RaiseClose(record); });
            break;
        case CloseEvent::Never:
            break;
    }
}

// The two second-network kinds raise on objects held weakly, so a close event that comes after the
// app has let go of its object is dropped.
void LocalAdNetwork::RaiseClose(const std::shared_ptr<Record>& record) {
    const platform::AdInfo info = InfoOf(*record);
    switch (record->kind) {
        case AdKind::Interstitial:
            Raise(*record, interstitialEvents.hidden, record->unit, info);
            break;
        case AdKind::Rewarded:
            Raise(*record, rewardedEvents.hidden, record->unit, info);
            break;
        case AdKind::FallbackInterstitial:
            if (auto object = record->interstitial.lock(); object && !object->destroyed())
                Raise(*record, object->onAdClosed);
            break;
        case AdKind::AppOpen:
            if (auto ad = record->appOpen.lock()) Raise(*record, ad->onAdDidDismissFullScreenContent);
            break;
        default:
            break;
    }
}

// A view shown before its load is done only gets the flag, and FinishLoad opens it. Hiding removes
// the panel but leaves the state alone, so a ready view can be shown again without another load.
void LocalAdNetwork::SetViewVisible(const std::shared_ptr<Record>& record, bool visible) {
    record->visible = visible;
    if (!visible)
        RemovePanel(record);
    else if (record->state == kReady && !record->panel)
        OpenView(record);
}

// Works in three steps: collect the records that are due, finish or close them, then run the timed
// actions. Handlers may change records_ and timed_, so neither list is walked while they run.
void LocalAdNetwork::Tick(double now) {
    std::vector<std::shared_ptr<Record>> due;
    // The back key closes a full-screen ad once its close control shows, as on a phone.
    const bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape);
    for (const auto& record : records_) {
        const bool loadDue = record->state == kLoading && !switches_.stepMode && record->loadDue <= now;
        // The name must match the one given in OpenPanel. Banner and rectangle panels have no such
        // child, so the back key leaves them alone.
        engine::Transform* close = record->panel ? record->panel->transform()->Find("CloseAd") : nullptr;
        const bool closeShown = close && close->gameObject()->activeInHierarchy();
        const bool closeDue = record->state == kShowing &&
                              ((record->closeDue && *record->closeDue <= now) || (back && closeShown));
        if (loadDue || closeDue) due.push_back(record);
    }
    // The state is checked again because a handler run for an earlier record may have closed or
    // failed this one. A close from here counts the reward as earned.
    for (const auto& record : due) {
        if (record->state == kLoading)
            FinishLoad(record, Draw(switches_.fill[static_cast<int>(record->kind)]));
        else if (record->state == kShowing)
            Closed(record, true);
    }
    // Due actions are moved out before any runs, since an action may call After and so grow
    // timed_. Whatever it adds waits for the next Tick.
    std::vector<Timed> ready;
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->due <= now) {
            ready.push_back(std::move(*it));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    // The earliest due time runs first and ties go by order: due 5.0 with order 1, 5.0 with order
    // 2 and 4.8 with order 3 run as 3, 1, 2.
    std::sort(ready.begin(), ready.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& timed : ready) timed.action();
}

// ---- step by step ----

bool LocalAdNetwork::CompleteLoad(const std::string& adUnitId, bool filled) {
    // Takes the oldest load of the unit that is still under way and finishes it with the given
    // result, without a draw. This also works outside step mode, ahead of the load's due time.
    auto record = Find(adUnitId, kLoading);
    if (!record) return false;
    FinishLoad(record, filled);
    return true;
}

// Lets the caller decide about the reward, which the button, the back key and the timed close
// grant without asking.
bool LocalAdNetwork::Close(const std::string& adUnitId, bool earnedReward) {
    auto record = Find(adUnitId, kShowing);
    if (!record) return false;
    Closed(record, earnedReward);
    return true;
}

// Called before the next Tick after Show, this also holds back the displayed and revenue events,
// because their timed action finds the ad no longer showing.
bool LocalAdNetwork::FailDisplay(const std::string& adUnitId) {
    auto record = Find(adUnitId, kShowing);
    if (!record) return false;
    ShowFailed(record, "the ad could not be displayed");
    return true;
}

bool LocalAdNetwork::Click(const std::string& adUnitId) {
    for (const auto& record : records_) {
        // Ready counts as well as showing because a view on screen stays in the ready state. A
        // full-screen ad that is loaded but not shown therefore accepts a click too.
        if (record->unit != adUnitId || !(record->state & (kShowing | kReady))) continue;
        const platform::AdInfo info = InfoOf(*record);
        switch (record->kind) {
            case AdKind::Interstitial:
                Raise(*record, interstitialEvents.clicked, record->unit, info);
                // Returning at once matters: a handler on the main thread may have changed
                // records_, and the loop could not go on from there.
                return true;
            case AdKind::Rewarded:
                Raise(*record, rewardedEvents.clicked, record->unit, info);
                return true;
            case AdKind::Banner:
                Raise(*record, bannerEvents.clicked, record->unit, info);
                return true;
            case AdKind::Mrec:
                Raise(*record, mrecEvents.clicked, record->unit, info);
                return true;
            default:
                return false;
        }
    }
    return false;
}

// Waits for events sent to the worker. Those for the main thread have already run inside Raise,
// and timed actions still need a Tick.
void LocalAdNetwork::Flush() {
    if (worker_) worker_->Flush();
}

bool LocalAdNetwork::IsLoading(const std::string& adUnitId) const {
    return Find(adUnitId, kLoading) != nullptr;
}
bool LocalAdNetwork::IsShowing(const std::string& adUnitId) const {
    return Find(adUnitId, kShowing) != nullptr;
}

bool LocalAdNetwork::IsViewVisible(const std::string& adUnitId) const {
    auto record = FindView(adUnitId);
    // Judged by the panel, not by the visible flag: a view that is still loading, or that had no
    // scene to be built in, counts as not visible.
    return record && record->panel;
}

int LocalAdNetwork::LoadRequests(const std::string& adUnitId) const {
    for (const auto& [unit, count] : loadRequests_) {
        if (unit == adUnitId) return count;
    }
    return 0;
}

// Counts stay after the ad's record is gone; a unit that was not shown gives 0.
int LocalAdNetwork::Impressions(const std::string& adUnitId) const {
    for (const auto& [unit, count] : impressions_) {
        if (unit == adUnitId) return count;
    }
    return 0;
}

// ---- what the ads look like ----

void LocalAdNetwork::OpenPanel(const std::shared_ptr<Record>& record) {
    // Returning here leaves the ad showing without a button, so it ends by its due time or by
    // Close.
    if (!CanBuildUi()) return;
    auto* root = GameObject::CreateUI("AdPanel");
    // The panel must survive a scene change while the ad is up; RemovePanel destroys it in the
    // end.
    engine::Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Higher than the 31000 of the banner and rectangle views, so a full-screen ad lies over them.
    canvas->sortingOrder = 32000;
    // As on a phone the ad fills the window and takes every press, whatever the window's shape
    // and however the scene under it is fitted; its card and close button stay whole in it.
    canvas->coversWindow = true;
    canvas->screenMatchMode = engine::ScreenMatchMode::Expand;
    auto* back = GameObject::CreateUI("AdBackground", root->transform());
    Stretch(back);
    back->AddComponent<engine::Image>()->color = engine::Color(0.93f, 0.94f, 0.96f, 1);
    AddAdCard(back, {560, 700}, 60);
    if (switches_.labelAds) AddAdBadge(root, {0, 1}, {24, -24}, {96, 56}, 32);

    auto* closeObject = GameObject::CreateUI("CloseAd", root->transform());
    auto* rect = closeObject->transform()->asRect();
    // Anchors and pivot share the top right corner, so the offset of -20 leaves a gap of 20 to
    // both edges, and the 140-wide button reaches from 20 to 160 units in from the right.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->sizeDelta = {140, 140};
    rect->SetAnchoredPosition({-20, -20});
    closeObject->AddComponent<engine::Image>()->color = engine::Color(0.25f, 0.27f, 0.33f, 1);
    auto* button = closeObject->AddComponent<engine::Button>();
    button->label = "Close";
    AddLabel(closeObject, "CloseAdLabel", "X", 72);
    // Weak pointers keep the listener from prolonging the life of the network or the record. A
    // second press after the ad has closed is stopped by the state check in Closed.
    std::weak_ptr<LocalAdNetwork> weakNetwork = weak_from_this();
    std::weak_ptr<Record> weakRecord = record;
    button->onClick.AddListener([weakNetwork, weakRecord] {
        auto network = weakNetwork.lock();
        auto shown = weakRecord.lock();
        if (network && shown) network->Closed(shown, true);
    });
    record->panel = root;
}

void LocalAdNetwork::OpenView(const std::shared_ptr<Record>& record) {
    // The panel check keeps one panel per view, since both the end of a load and a call to show
    // the view can lead here.
    if (!CanBuildUi() || record->panel) return;
    const bool banner = record->kind == AdKind::Banner;
    auto* root = GameObject::CreateUI(banner ? "AdBanner" : "AdMrec");
    engine::Object::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = 31000;
    auto* view = GameObject::CreateUI(banner ? "AdBannerView" : "AdMrecView", root->transform());
    auto* rect = view->transform()->asRect();
    // Anchors and pivot lie at the middle of the bottom edge, so the view rests on that edge,
    // centred, at any window width.
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = banner ? engine::Vector2{320, 50} : engine::Vector2{300, 250};
    rect->SetAnchoredPosition({0, 0});
    view->AddComponent<engine::Image>()->color = engine::Color(0.93f, 0.94f, 0.96f, 1);
    // Leaves a margin of 10 at each side of the banner and 3 above and below; the rectangle gets
    // 10 all round. A title size of 0 selects the banner's title layout in AddAdCard.
    AddAdCard(view, banner ? engine::Vector2{300, 44} : engine::Vector2{280, 230}, banner ? 0 : 30);
    if (switches_.labelAds) AddAdBadge(view, {0, 1}, {4, -4}, {40, 22}, 14);
    record->panel = root;
}

// What an ad looks like to a child: a plain card with a simple picture (hills under a sun) and
// the word "Ad" in its corner; no ids, nothing that looks like a control of the app.
void LocalAdNetwork::AddAdCard(GameObject* parent, engine::Vector2 size, int titleSize) {
    auto* card = GameObject::CreateUI("AdCard", parent->transform());
    auto* rect = card->transform()->asRect();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->SetAnchoredPosition({0, 0});
    auto* face = card->AddComponent<engine::Image>();
    face->color = engine::Color::white();
    face->raycastTarget = false;
    // Each part is placed by fractions of the card, with no size of its own, so the picture scales
    // with it: on the 560 by 700 card the sky is 515.2 wide and 462 high.
    const auto part = [card](const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Color c) {
        auto* object = GameObject::CreateUI(name, card->transform());
        auto* r = object->transform()->asRect();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = {0, 0};
        r->SetAnchoredPosition({0, 0});
        auto* image = object->AddComponent<engine::Image>();
        image->color = c;
        image->raycastTarget = false;
    };
    part("AdSky", {0.04f, 0.3f}, {0.96f, 0.96f}, engine::Color(0.62f, 0.82f, 0.95f, 1));
    part("AdSun", {0.68f, 0.66f}, {0.86f, 0.86f}, engine::Color(1, 0.84f, 0.3f, 1));
    part("AdHill", {0.04f, 0.3f}, {0.96f, 0.5f}, engine::Color(0.45f, 0.75f, 0.45f, 1));
    // A positive size puts the title in the strip under the picture: on a 700-high card it spans
    // 14 to 196, and the picture starts at 210. Otherwise the title is stretched over the whole
    // card at a fixed size of 22.
    if (titleSize > 0) {
        auto* title = AddLabel(card, "AdTitle", "Ad", titleSize);
        title->color = engine::Color(0.3f, 0.32f, 0.38f, 1);
        auto* r = title->transform()->asRect();
        r->anchorMin = {0, 0.02f};
        r->anchorMax = {1, 0.28f};
    } else {
        auto* title = AddLabel(card, "AdTitle", "Ad", 22);
        title->color = engine::Color(0.3f, 0.32f, 0.38f, 1);
    }
}

void LocalAdNetwork::AddAdBadge(GameObject* parent, engine::Vector2 corner, engine::Vector2 offset,
                                engine::Vector2 size, int fontSize) {
    auto* badge = GameObject::CreateUI("AdLabel", parent->transform());
    auto* rect = badge->transform()->asRect();
    // One corner serves as both anchors and pivot, so the offset is measured from that corner of
    // the parent. With {0, 1} and {24, -24} the badge sits 24 right of and 24 below the top left.
    rect->anchorMin = rect->anchorMax = rect->pivot = corner;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(offset);
    auto* image = badge->AddComponent<engine::Image>();
    image->color = engine::Color(1, 0.8f, 0.2f, 1);
    image->raycastTarget = false;
    AddLabel(badge, "AdLabelText", "Ad", fontSize)->color = engine::Color::black();
}

void LocalAdNetwork::LogRequest(const Record& record) {
    // The record in memory keeps the unit for callers that inspect it; the console line and the
    // file carry only the kind and the tag.
    requestLog_.push_back({record.kind, record.unit, record.childDirected});
    const std::string tag = record.childDirected ? "child-directed" : "not child-directed";
    // The unit is a per-build value and stays out of the log.
    engine::Debug::Log(std::string("Ad request: ") + KindName(record.kind) + ", " + tag);
    // Without a data folder the request is still kept in memory and logged to the console.
    const std::string folder = engine::Application::persistentDataPath();
    if (folder.empty()) return;
    // One compact JSON object per line, so the file can be appended to and read line by line, for
    // example {"child_directed":true,"kind":"REWARDED"}.
    const std::string line =
        nlohmann::json{{"kind", FormatOf(record.kind)}, {"child_directed", record.childDirected}}.dump() +
        '\n';
    std::string problem;
    // Every request tries the file again, but only the first failure is reported, so a folder that
    // cannot be written does not fill the log.
    if (!engine::DataFile::Append(folder + "/ad_requests.jsonl", line, problem) && !requestFileFailed_) {
        requestFileFailed_ = true;
        engine::Debug::LogError("Ad network stand-in: " + problem);
    }
}

// Does nothing more than clear the field when there is no panel. Clearing it is what lets OpenView
// build a new one and makes IsViewVisible report false.
void LocalAdNetwork::RemovePanel(const std::shared_ptr<Record>& record) {
    if (auto* panel = record->panel.get()) engine::Object::Destroy(panel);
    record->panel = nullptr;
}

}  // namespace sdk
