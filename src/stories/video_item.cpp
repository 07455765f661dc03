/*
 * Connects a catalogue entry to its row and opens it on a tap. OnInit stores the entry;
 * OnItemClick logs its mode, makes it the current entry and loads the Story scene.
 */
#include "stories/video_item.h"

#include "analytics/analytics_manager.h"
#include "frame/singleton/gloabal_virable.h"
#include "platform/ui/button.h"

void VideoItem::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnItemClick(); });
}

void VideoItem::OnInit(std::shared_ptr<VideoData> data) {
    if (coverImage && data) coverImage->sprite = data->coverImage;
    // Called aloud by its entry's name: the cover is a picture of it.
    if (auto* button = GetComponent<engine::Button>(); button && data) button->label = data->name;
    // Moved last, as the lines above still read it. A null entry is stored too, and a tap then
    // only logs a warning.
    videoData = std::move(data);
}

void VideoItem::OnItemClick() {
    if (!videoData) {
        engine::Debug::LogWarning("VideoItem " + gameObject()->name + " has no catalogue entry");
        return;
    }
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->LogModeSelectedEvent(EnumName(videoData->gameMode));
    // Has to come before the scene loads: the story player takes its clips from the current entry
    // in its Awake.
    if (GloabalVirable::instance) GloabalVirable::instance->SetVideoAsset(videoData->index);
    engine::SceneManager::LoadScene("Story");
}
