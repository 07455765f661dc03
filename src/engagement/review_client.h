#pragma once
// Runs the store's in-app review flow, and opens the app's page in the store when the store
// cannot show it.
//
// Scene: any object of the "Main" scene (the rating popup's own object is the usual place); no
// fields to set. The store's review API is the platform::StoreReviewSdk service of the registry.

#include <memory>
#include <optional>

#include "platform/engine.h"
#include "platform/store_review.h"

class ReviewClient : public engine::Component {
public:
    std::shared_ptr<platform::ReviewManager> reviewManager;
    std::optional<platform::PlayReviewInfo> playReviewInfo;

    void StartRequestReview();
    engine::Routine RequestReview();

private:
    void OpenStorePage();
    bool RequestDone() const { return request_ && request_->isDone; }
    bool LaunchDone() const { return launch_ && launch_->isDone; }

    // The steps in progress; the routine's waits read them through this component, so no
    // owning value sits in a co_await expression.
    std::shared_ptr<const platform::ReviewFlowRequest> request_;
    std::shared_ptr<const platform::ReviewFlowLaunch> launch_;
};
