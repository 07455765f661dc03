#pragma once
// The authored notification configuration: one entry per kind with its channel and icons. The
// content loader fills `dataList`; the scheduler registers one channel per entry and looks the
// entries up by kind.

#include <cstdint>
#include <string>
#include <vector>

#include "engagement/noti_type.h"

class NotificationConfig {
public:
    class NotiData {
    public:
        std::string channelID;
        std::string channelName;
        std::string channelDes;
        // Kept for the authored assets; channels are registered with fixed settings.
        bool canShowBadge = false;
        bool canBypassDnd = false;
        bool enableLights = false;
        bool enableVibration = false;
        std::vector<std::int64_t> virationPattern;
        int explicitID = 0;
        // Kept for the authored assets; the title is the product name and the body comes from
        // the scheduler's texts.
        std::string title;
        std::string content;
        std::string group;
        std::string smallIconName;
        std::string largeIconName;
        ::NotiType notiType = ::NotiType::NONE;

        const std::string& ChannelID() const { return channelID; }
        void ChannelID(std::string value) { channelID = std::move(value); }
        const std::string& ChannelName() const { return channelName; }
        void ChannelName(std::string value) { channelName = std::move(value); }
        const std::string& ChannelDes() const { return channelDes; }
        void ChannelDes(std::string value) { channelDes = std::move(value); }
        const std::string& Title() const { return title; }
        void Title(std::string value) { title = std::move(value); }
        const std::string& Content() const { return content; }
        void Content(std::string value) { content = std::move(value); }
        const std::string& Group() const { return group; }
        void Group(std::string value) { group = std::move(value); }
        const std::string& SmallIconName() const { return smallIconName; }
        void SmallIconName(std::string value) { smallIconName = std::move(value); }
        const std::string& LargeIconName() const { return largeIconName; }
        void LargeIconName(std::string value) { largeIconName = std::move(value); }
        ::NotiType NotiType() const { return notiType; }
        void NotiType(::NotiType value) { notiType = value; }
    };

    std::vector<NotiData> dataList;

    // The first entry of that kind, or null.
    const NotiData* FindByType(NotiType type) const;
};
