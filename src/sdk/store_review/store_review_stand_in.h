#pragma once
// The store's in-app review on this machine: each step answers after a short delay, with
// success or failure by a setting.
//   store_review.request          ok or fail: whether the store hands out a review flow
//   store_review.launch           ok or fail: whether the flow can be shown
//   store_review.latency_seconds  how long each step takes (real seconds)

#include <memory>

#include "platform/store_review.h"
#include "sdk/common/deferred_calls.h"

namespace sdk {

class StoreReviewStandIn : public platform::StoreReviewSdk {
public:
    StoreReviewStandIn();
    static void DeclareSettings();

    std::shared_ptr<platform::ReviewManager> CreateReviewManager() override;

    int requests() const { return *requests_; }
    int launches() const { return *launches_; }

private:
    std::shared_ptr<DeferredCalls> later_ = std::make_shared<DeferredCalls>();
    std::shared_ptr<int> requests_ = std::make_shared<int>(0);
    std::shared_ptr<int> launches_ = std::make_shared<int>(0);
};

}  // namespace sdk
