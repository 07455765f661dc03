/*
 * Keeps the state of one ad and gives the app two kinds of handle that forward to the network
 * working on that state. A handle shares ownership of its record but reaches the network through a
 * weak pointer, so calls made after the network is gone do nothing. The record refers back to its
 * handle weakly.
 */
#pragma once
// What the local ad network's files share: one ad's record, and the ad objects it hands out.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "sdk/ads/local_ad_network.h"

namespace sdk {

using engine::GameObject;

// Each state is its own bit, so a search can accept several at once. The handles compare with ==
// and !=, so a record must hold exactly one bit at a time.
enum RecordState : int { kIdle = 1, kLoading = 2, kReady = 4, kShowing = 8 };

struct LocalAdNetwork::Record {
    int id = 0;
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    int state = kIdle;
    bool onWorker = false;
    double loadDue = 0;
    std::optional<double> closeDue;
    bool visible = false;        // banners and medium rectangles
    bool covers = false;         // a full-screen ad on screen, which pauses the app
    bool childDirected = false;  // how its load was tagged
    engine::Color background = engine::Color(0.1f, 0.1f, 0.1f, 1);
    engine::Ref<GameObject> panel;
    // Weak because the object already owns this record; a strong pointer here would keep both
    // alive forever.
    std::weak_ptr<InterstitialObject> interstitial;
    std::weak_ptr<AppOpenObject> appOpen;
    AppOpenLoaded completion;
};

class LocalAdNetwork::InterstitialObject : public platform::NetworkInterstitialAd {
public:
    InterstitialObject(std::weak_ptr<LocalAdNetwork> network, std::shared_ptr<Record> record)
        : network_(std::move(network)), record_(std::move(record)) {}

    void LoadAd(const platform::AdRequest& request) override {
        auto network = network_.lock();
        // A load starts only from kIdle. In any other state the request is ignored and the record
        // keeps the child-directed tag it had.
        if (!network || destroyed_ || record_->state != kIdle) return;
        record_->childDirected = request.tagForChildDirectedTreatment;
        network->StartLoad(record_);
    }
    bool IsLoaded() const override { return !destroyed_ && record_->state == kReady; }
    void Show() override {
        auto network = network_.lock();
        // Readiness is not checked here; the record is passed on in whatever state it is.
        if (network && !destroyed_) network->Show(record_);
    }
    void Destroy() override {
        if (destroyed_) return;
        // Set before Forget, so a repeated or nested Destroy returns at once. From then on
        // IsLoaded is false and LoadAd and Show do nothing, though the record itself lives as long
        // as this object holds it.
        destroyed_ = true;
        if (auto network = network_.lock()) network->Forget(record_);
    }
    bool destroyed() const { return destroyed_; }

private:
    std::weak_ptr<LocalAdNetwork> network_;
    std::shared_ptr<Record> record_;
    bool destroyed_ = false;
};

class LocalAdNetwork::AppOpenObject : public platform::AppOpenAd {
public:
    AppOpenObject(std::weak_ptr<LocalAdNetwork> network, std::shared_ptr<Record> record)
        : network_(std::move(network)), record_(std::move(record)) {}

    void Show() override {
        if (auto network = network_.lock()) network->Show(record_);
    }

private:
    std::weak_ptr<LocalAdNetwork> network_;
    std::shared_ptr<Record> record_;
};

}  // namespace sdk
