/*
 * Sets up the menu in one pass when the scene starts: the rating popup, the lock on the drawing
 * button, a random loading picture, then the rows of the catalogue. What spans visits is kept in
 * PlayerPrefs, under "first_app" and under "rate", which the story player counts up. Story and
 * Album open by one shared path: the ad gate, then a coroutine that waits briefly and loads the
 * scene.
 */
#include "stories/lexibo_main.h"

#include "engagement/rate_us.h"
#include "frame/ad_gate.h"
#include "frame/singleton/gloabal_virable.h"
#include "frame/utility/setting_switch.h"
#include "stories/store_links.h"

using namespace engine;

void LexiboMain::Start() {
    videoAsset = GloabalVirable::instance ? GloabalVirable::instance->videoDatasList : nullptr;

    // The story player adds 1 on each press of back or home. Storing 2 here keeps later counts
    // above 1, so the popup does not come back.
    if (PlayerPrefs::GetInt("rate", 0) == 1 && RateUs::PromptAllowed()) {
        PlayerPrefs::SetInt("rate", 2);
        if (popupRateUs) popupRateUs->SetActive(true);
        ShowMediumRectangle();
    } else {
        if (popupRateUs) popupRateUs->SetActive(false);
        HideMediumRectangle();
    }

    // Has to be read before the key is written just below, or no visit would count as the first.
    const bool firstVisit = !PlayerPrefs::HasKey("first_app");
    if (firstVisit) PlayerPrefs::SetInt("first_app", 0);
    // A build for children may open the colouring book from the first visit on.
    const bool locked = firstVisit && !SettingSwitch("app.colouring_open_first_visit");
    if (btnDrawing) btnDrawing->interactable = !locked;
    if (objBlock) objBlock->SetActive(locked);

    if (LoadingLexaboImage && !Lexabos.empty()) {
        LoadingLexaboImage->sprite =
            Lexabos[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Lexabos.size())))];
    }

    SpawnList();
}

void LexiboMain::SpawnList() {
    if (!videoAsset) {
        Debug::LogError("LexiboMain: no video catalogue to list");
        return;
    }
    const auto& entries = videoAsset->dataList;
    // Rows already in the list are filled, not added to, so a second call makes no duplicates.
    // With 3 rows and 5 entries, the first 3 entries are shown.
    if (!videoItems.empty()) {
        // Rows past the end of the catalogue have nothing to show; they are left as they are.
        if (videoItems.size() > entries.size()) {
            Debug::LogError("LexiboMain: " + std::to_string(videoItems.size()) + " list entries but only " +
                            std::to_string(entries.size()) + " catalogue entries");
        }
        for (std::size_t i = 0; i < videoItems.size() && i < entries.size(); ++i) {
            if (videoItems[i]) videoItems[i]->OnInit(entries[i]);
        }
        return;
    }
    if (!videoTemplate) {
        Debug::LogError("LexiboMain: no entry template");
        return;
    }
    for (const auto& entry : entries) {
        auto* copy = Instantiate(videoTemplate.get(), Vector3::zero(), Quaternion::identity());
        auto* item = copy ? copy->GetComponent<VideoItem>() : nullptr;
        if (!item) continue;
        item->OnInit(entry);
        copy->gameObject()->name = "VideoItem-" + std::to_string(entry ? entry->index : 0);
        copy->SetParent(content.get(), false);
        copy->SetLocalScale(Vector3::one());
        videoItems.emplace_back(item);
    }
}

void LexiboMain::PlayStory() { OpenThroughGate("alpabet_click", "Story"); }

void LexiboMain::PlayDrawing() { OpenThroughGate("drawing_click", "Album"); }

void LexiboMain::OpenThroughGate(const std::string& position, const std::string& sceneName) {
    const Ref<LexiboMain> self(this);
    PassAdGate(
        [self, sceneName] {
            if (self) self->StartCoroutine(self->ScenesLoad(sceneName));
        },
        position);
}

// SceneName is taken by value, so the coroutine's frame owns the string across the wait.
Routine LexiboMain::ScenesLoad(std::string SceneName) {
    co_await WaitForSeconds{0.1f};
    SceneManager::LoadScene(SceneName);
}

void LexiboMain::Rate() { StoreLinks::OpenAppDetails(); }

void LexiboMain::More() { StoreLinks::OpenMoreApps(); }
