/*
 * Finds a kind's entry by linear search; changing `dataList` can invalidate the returned pointer.
 */
#include "engagement/notification_config.h"

const NotificationConfig::NotiData* NotificationConfig::FindByType(::NotiType type) const {
    for (const auto& entry : dataList) {
        if (entry.notiType == type) return &entry;
    }
    return nullptr;
}
