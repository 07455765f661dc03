#pragma once
// The notification texts and channels of the content pack:
//
//   { "contents": ["Time for a story!"],
//     "dataList": [ { "notiType": "DAILY_12_AM", "channelID": "daily", "channelName": "Daily",
//                     "channelDes": "A story a day" } ] }
//
// notiType names a NotiType member; each kind appears once.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engagement/notification_config.h"

struct NotificationPack {
    std::shared_ptr<NotificationConfig> config;
    std::vector<std::string> contents;
};

// Throws ContentError naming the file and the field.
NotificationPack LoadNotificationPack(const std::filesystem::path& packRoot, const std::string& assetPath);
// The notification file already read from `assetPath`.
NotificationPack LoadNotificationPack(const nlohmann::json& root, const std::string& assetPath);
