#pragma once
// The store's in-app review: a manager, made per use, first requests the review flow from the
// store (which answers with the review information or an error), then launches the flow with
// that information (done or an error). Both steps complete later, on the main thread; callers
// poll `isDone` (a routine waits until it holds).

#include <memory>
#include <string>

namespace platform {

enum class ReviewErrorCode {
    NoError,
    PlayStoreNotFound,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
    ErrorPlayStoreAccount,
};

const char* ToString(ReviewErrorCode code);

// What the store hands out for one review flow; only the store reads it.
struct PlayReviewInfo {
    std::string token;
};

struct ReviewFlowRequest {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    PlayReviewInfo info;  // valid when done without error
};

struct ReviewFlowLaunch {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

class ReviewManager {
public:
    virtual ~ReviewManager() = default;
    virtual std::shared_ptr<const ReviewFlowRequest> RequestReviewFlow() = 0;
    virtual std::shared_ptr<const ReviewFlowLaunch> LaunchReviewFlow(const PlayReviewInfo& info) = 0;
};

class StoreReviewSdk {
public:
    virtual ~StoreReviewSdk() = default;
    virtual std::shared_ptr<ReviewManager> CreateReviewManager() = 0;
};

inline const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::ErrorPlayStoreAccount:
            return "ErrorPlayStoreAccount";
    }
    return "Unknown";
}

}  // namespace platform
