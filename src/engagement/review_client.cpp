/*
 * Asks the store for a review flow, waits for the answer, launches the flow and waits for it to
 * finish. A failure at any of these steps ends in OpenStorePage, which sends the link through the
 * parental gate. The pending request and launch are kept in members because the wait conditions
 * poll them between frames.
 */
#include "engagement/review_client.h"

#include <utility>

#include "engagement/parental_gate.h"
#include "engagement/store_link.h"
#include "platform/device.h"
#include "platform/services.h"

void ReviewClient::StartRequestReview() { StartCoroutine(RequestReview()); }

engine::Routine ReviewClient::RequestReview() {
    auto* store = platform::Services::Get<platform::StoreReviewSdk>();
    // A missing service, manager or request ends up as a null request_, so the single check below
    // covers all three.
    reviewManager = store ? store->CreateReviewManager() : nullptr;
    request_ = reviewManager ? reviewManager->RequestReviewFlow() : nullptr;
    if (!request_) {
        engine::Debug::LogWarning("ReviewClient: no in-app review on this device; opening the store page");
        OpenStorePage();
        co_return;
    }
    co_await engine::WaitUntil{[this] { return RequestDone(); }};
    // Copies the finished request and empties the member in one step, so no old request is left
    // behind for a later run.
    const platform::ReviewFlowRequest request = *std::exchange(request_, nullptr);
    if (request.error != platform::ReviewErrorCode::NoError) {
        engine::Debug::LogWarning(std::string("ReviewClient: the review flow was not granted (") +
                                  platform::ToString(request.error) + "); opening the store page");
        OpenStorePage();
        co_return;
    }
    playReviewInfo = request.info;
    launch_ = reviewManager->LaunchReviewFlow(*playReviewInfo);
    const bool launched = launch_ != nullptr;
    if (launched) co_await engine::WaitUntil{[this] { return LaunchDone(); }};
    // A null launch is turned into ErrorLaunchingFlow without waiting, so it takes the same
    // fallback as a launch that finished with an error.
    const platform::ReviewErrorCode launchError =
        launched ? std::exchange(launch_, nullptr)->error : platform::ReviewErrorCode::ErrorLaunchingFlow;
    playReviewInfo.reset();
    if (launchError != platform::ReviewErrorCode::NoError) {
        engine::Debug::LogWarning(std::string("ReviewClient: the review flow could not be shown (") +
                                  platform::ToString(launchError) + "); opening the store page");
        OpenStorePage();
        co_return;
    }
    co_await engine::WaitForNextFrame{};
}

void ReviewClient::OpenStorePage() {
    auto* device = platform::Services::Get<platform::DeviceServices>();
    if (!device) {
        engine::Debug::LogError("ReviewClient: no device service; cannot open the store page");
        return;
    }
    const std::string link = StoreLink::AppDetails(device->packageIdentifier());
    if (link.empty()) {
        engine::Debug::LogError(
            "ReviewClient: the store link (setting store.app_details_link) or the package identifier "
            "(setting app.package_id) is empty; cannot open the store page");
        return;
    }
    ParentalGate::Guard([link] {
        // The gate may run this much later, so the service is looked up again instead of keeping
        // the earlier pointer, and link is held by value.
        auto* opener = platform::Services::Get<platform::DeviceServices>();
        if (!opener || !opener->OpenURL(link))
            engine::Debug::LogError("ReviewClient: the store page could not be opened");
    });
}
