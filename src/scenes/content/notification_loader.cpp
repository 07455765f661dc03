/*
 * Turns the notification JSON into a NotificationPack, stopping with a ContentError at the first
 * field that does not fit. The path overload only reads the file and hands the document to the
 * other one, which a caller with a parsed document can use directly. Texts are read before the
 * records, and both lists are capped before their loops run. The pack is a local value, so a throw
 * leaves the caller with nothing half filled.
 */
#include "scenes/content/notification_loader.h"

#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "scenes/content/content_error.h"
#include "scenes/content/content_limits.h"
#include "scenes/content/json_file.h"

namespace {
// Spelling in the pack against enum member. The length is written out, so a new kind needs a row
// here and a larger count.
constexpr std::array<std::pair<std::string_view, NotiType>, 11> kKinds{{
    {"DAILY_12_AM", NotiType::DAILY_12_AM},
    {"DAILY_9_PM", NotiType::DAILY_9_PM},
    {"DAILY_RW_AVAILABLE_12", NotiType::DAILY_RW_AVAILABLE_12},
    {"DAILY_RW_AVAILABLE_9", NotiType::DAILY_RW_AVAILABLE_9},
    {"OFFLINE_3_DAY", NotiType::OFFLINE_3_DAY},
    {"STAGE_REQUIRE_12", NotiType::STAGE_REQUIRE_12},
    {"STAGE_REQUIRE_9", NotiType::STAGE_REQUIRE_9},
    {"WEEKEND_11AM", NotiType::WEEKEND_11AM},
    {"WEEKEND_15PM", NotiType::WEEKEND_15PM},
    {"WEEKEND_19PM", NotiType::WEEKEND_19PM},
    {"WEEKEND_22PM", NotiType::WEEKEND_22PM},
}};
}  // namespace

NotificationPack LoadNotificationPack(const std::filesystem::path& packRoot, const std::string& assetPath) {
    return LoadNotificationPack(ReadJsonFile(packRoot, assetPath), assetPath);
}

NotificationPack LoadNotificationPack(const nlohmann::json& root, const std::string& assetPath) {
    RequireObject(root, assetPath, "");
    NotificationPack pack;
    const auto& contents = RequireArray(root, "contents", assetPath, "contents");
    if (contents.empty()) throw ContentError(assetPath, "contents", "needs at least one text");
    RequireAtMost(contents, PackLimits::kNotificationTexts, assetPath, "contents");
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::string field = "contents[" + std::to_string(i) + "]";
        // The type is tested first because get<std::string>() throws the JSON library's own
        // exception on a non-string, which would carry neither file nor field.
        if (!contents[i].is_string() || contents[i].get<std::string>().empty()) {
            throw ContentError(assetPath, field, "must be a non-empty string");
        }
        pack.contents.push_back(RequireStringItem(contents[i], assetPath, field));
    }
    pack.config = std::make_shared<NotificationConfig>();
    // Unlike contents, this list may be empty: the config then holds no records.
    const auto& records = RequireArray(root, "dataList", assetPath, "dataList");
    RequireAtMost(records, PackLimits::kNotificationKinds, assetPath, "dataList");
    std::set<NotiType> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string field = "dataList[" + std::to_string(i) + "]";
        const auto& record = RequireObject(records[i], assetPath, field);
        const std::string kindName = RequireString(record, "notiType", assetPath, field + ".notiType");
        NotificationConfig::NotiData data;
        bool known = false;
        for (const auto& [name, kind] : kKinds) {
            if (name == kindName) {
                data.notiType = kind;
                known = true;
            }
        }
        if (!known)
            throw ContentError(assetPath, field + ".notiType",
                               "\"" + kindName + "\" is not a notification kind");
        // The set holds the kinds met so far; insert reports false for one already there, so a
        // second "OFFLINE_3_DAY" is refused at its own index.
        if (!seen.insert(data.notiType).second) {
            throw ContentError(assetPath, field + ".notiType", "\"" + kindName + "\" appears twice");
        }
        data.channelID = RequireString(record, "channelID", assetPath, field + ".channelID");
        if (data.channelID.empty()) throw ContentError(assetPath, field + ".channelID", "must not be empty");
        data.channelName = RequireString(record, "channelName", assetPath, field + ".channelName");
        data.channelDes = RequireString(record, "channelDes", assetPath, field + ".channelDes");
        pack.config->dataList.push_back(std::move(data));
    }
    return pack;
}
