#include "sdk/install_engagement.h"

#include <memory>

#include "engine/world.h"
#include "platform/services.h"
#include "sdk/notifications/notification_center_stand_in.h"
#include "sdk/store_review/store_review_stand_in.h"

namespace sdk {

void InstallEngagementStandIns() {
    // The folder is read once, here; without a world the centre is given an empty path.
    const auto* world = engine::World::CurrentOrNull();
    platform::Services::Install<platform::LocalNotifications>(
        std::make_shared<NotificationCenterStandIn>(world ? world->dataPath() : std::string()));
    platform::Services::Install<platform::StoreReviewSdk>(std::make_shared<StoreReviewStandIn>());
}

}  // namespace sdk
