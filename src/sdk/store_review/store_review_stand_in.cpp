/*
 * Plays a store's two-step review flow, in which a request yields a token and a launch presents
 * it. Each step returns its result object at once and fills it in later from a deferred call that
 * sets isDone last, so callers wait for isDone before reading the token or error. Managers share
 * the queue and the counters of the object that created them, so the totals cover all of its
 * managers.
 */
#include "sdk/store_review/store_review_stand_in.h"

#include "platform/console.h"
#include "sdk/common/settings_values.h"

namespace sdk {

namespace {

// "ok" or "fail"; anything else is reported and read as ok.
bool Succeeds(const std::string& key) {
    const std::string value = TextSetting(key);
    if (value == "fail") return false;
    if (value != "ok")
        engine::Debug::LogError("setting " + key + ": '" + value + "' is not one of ok, fail; using ok");
    return true;
}

double Latency() {
    const double seconds = NumberSetting("store_review.latency_seconds");
    // A negative setting counts as no delay: -2 gives 0.
    return seconds < 0 ? 0 : seconds;
}

class StandInReviewManager : public platform::ReviewManager {
public:
    StandInReviewManager(std::shared_ptr<DeferredCalls> later, std::shared_ptr<int> requests,
                         std::shared_ptr<int> launches)
        : later_(std::move(later)), requests_(std::move(requests)), launches_(std::move(launches)) {}

    std::shared_ptr<const platform::ReviewFlowRequest> RequestReviewFlow() override {
        ++*requests_;
        auto request = std::make_shared<platform::ReviewFlowRequest>();
        const bool ok = Succeeds("store_review.request");
        const std::uint64_t token = ++issued_;
        // The outcome and token number are fixed at the time of the request, so changing the
        // setting during the delay has no effect on it. The call holds the request itself and not
        // the manager, so either may be dropped by the caller meanwhile.
        later_->After(Latency(), [request, ok, token] {
            if (ok) {
                request->info.token = "review-" + std::to_string(token);
            } else {
                request->error = platform::ReviewErrorCode::ErrorRequestingFlow;
            }
            request->isDone = true;
        });
        return request;
    }

    std::shared_ptr<const platform::ReviewFlowLaunch> LaunchReviewFlow(
        const platform::PlayReviewInfo& info) override {
        ++*launches_;
        auto launch = std::make_shared<platform::ReviewFlowLaunch>();
        // Only information this manager handed out opens the flow, as with the store.
        const bool known = !info.token.empty();
        // An empty token fails without the setting being read.
        const bool ok = known && Succeeds("store_review.launch");
        later_->After(Latency(), [launch, ok] {
            if (ok) {
                engine::Debug::Log("store review: the review sheet was shown and closed");
            } else {
                launch->error = platform::ReviewErrorCode::ErrorLaunchingFlow;
            }
            launch->isDone = true;
        });
        return launch;
    }

private:
    std::shared_ptr<DeferredCalls> later_;
    std::shared_ptr<int> requests_;
    std::shared_ptr<int> launches_;
    // Counted per manager and raised before use, so the first token is "review-1". A failed
    // request uses up a number too.
    std::uint64_t issued_ = 0;
};

}  // namespace

StoreReviewStandIn::StoreReviewStandIn() { DeclareSettings(); }

void StoreReviewStandIn::DeclareSettings() {
    DeclareSetting("store_review.request");
    DeclareSetting("store_review.launch");
    DeclareSetting("store_review.latency_seconds");
}

std::shared_ptr<platform::ReviewManager> StoreReviewStandIn::CreateReviewManager() {
    return std::make_shared<StandInReviewManager>(later_, requests_, launches_);
}

}  // namespace sdk
