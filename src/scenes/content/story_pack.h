#pragma once
// The pack's index file, which names everything the authored scenes take from the pack:
//
//   { "catalogue": "catalogue.json", "defaultEntry": 0, "menuRows": 0,
//     "splash": "pictures/splash.png", "letters": ["pictures/letters/A.png", ...],
//     "songs": ["sounds/song_1.wav", ...], "sounds": "sounds.json",
//     "notifications": "notifications.json" }
//
// defaultEntry is the catalogue index the story button plays before any pick; menuRows is the
// number of list rows the menu authors itself (0: one row per entry, made from the template).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engagement/notification_config.h"
#include "frame/audio/audio_asset.h"
#include "frame/singleton/video_asset.h"
#include "platform/audio.h"
#include "platform/render/sprite.h"

struct StoryPack {
    std::filesystem::path root;
    std::shared_ptr<VideoAsset> catalogue;
    int defaultEntry = 0;
    std::size_t menuRows = 0;
    std::shared_ptr<engine::Sprite> splash;
    std::vector<std::shared_ptr<engine::Sprite>> letters;
    std::vector<std::shared_ptr<engine::AudioClip>> songs;
    std::shared_ptr<AudioAsset> sounds;
    std::shared_ptr<NotificationConfig> notifications;
    std::vector<std::string> notificationTexts;
};

inline constexpr const char* kStoryPackIndex = "pack.json";

// Reads and checks the whole pack; throws ContentError naming the file and the field.
std::shared_ptr<const StoryPack> LoadStoryPack(const std::filesystem::path& packRoot);
