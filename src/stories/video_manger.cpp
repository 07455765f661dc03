/*
 * Runs the story scene around one position, NowPlay, in the clip list copied from the picked entry
 * in Awake. The arrows go through ThroughAdGate to a private step, which moves NowPlay, starts the
 * clip with PlayClip and sets which arrows can be pressed. Update watches for the clip to stop,
 * then animates an arrow and shows the popup. Progress is kept in PlayerPrefs under LevelKey,
 * which the level list reads to mark its rows.
 */
#include "stories/video_manger.h"

#include "analytics/analytics_manager.h"
#include "frame/ad_gate.h"
#include "frame/singleton/gloabal_virable.h"
#include "frame/ui/ui_manager.h"
#include "stories/popup_level.h"
#include "stories/store_links.h"

using namespace engine;

// Keeps progress apart for each entry: indexMode 2 gives "2_level". Without the global holder,
// index 0 is used.
std::string VideoManger::LevelKey() {
    const int index = GloabalVirable::instance ? GloabalVirable::instance->indexMode : 0;
    return std::to_string(index) + "_level";
}

void VideoManger::PlayState(const Ref<Button>& arrow, std::string_view state) {
    if (!arrow) return;
    // Played again every frame while a clip rests, so a state already running keeps running.
    auto* animator = arrow->GetComponent<Animator>();
    if (animator && !animator->IsInState(state)) animator->Play(state);
}

void VideoManger::SetInteractable(const Ref<Button>& arrow, bool value) {
    if (arrow) arrow->interactable = value;
}

void VideoManger::Awake() {
    if (!instance) instance = this;
    const auto data = GloabalVirable::instance ? GloabalVirable::instance->videoData : nullptr;
    if (data) {
        LexaboClips = data->LexaboClips;
        Lexibo = data->videoTitle;
    } else {
        Debug::LogError("VideoManger: no story entry picked");
    }
    PlayState(Left, "LeftIdle");
    PlayState(Right, "RightIdle");
    if (UIManager::m_Instance) UIManager::m_Instance->HidePopup<PopupLevel>();
}

void VideoManger::Start() {
    PopupHandle(false);
    PlayClip(0);
    NowPlay = 0;
    SetInteractable(Left, false);
    const std::string key = LevelKey();
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetInt(key, 0);
        PlayerPrefs::Save();
    }
}

void VideoManger::Update() {
    // Below frame 1 the clip has not got going yet, so not playing does not mean finished.
    if (!videoPlayer || videoPlayer->frame() < 1 || videoPlayer->isPlaying()) return;
    if (NowPlay == LastPosition()) {
        PlayState(Left, "ArrowAnim");
        PlayState(Right, "RightIdle");
    } else {
        PlayState(Right, "Right");
    }
    PopupHandle(true);
}

void VideoManger::PlayClip(int i) {
    // With no clips LastPosition is -1, so even clip 0 is refused here and the index below stays
    // in range.
    if (i < 0 || i > LastPosition()) {
        Debug::LogError("VideoManger: no clip " + std::to_string(i) + " in this entry");
        return;
    }
    indexTitle = i;
    if (videoPlayer) {
        videoPlayer->clip = LexaboClips[static_cast<std::size_t>(i)];
        videoPlayer->Play();
        // A looping clip would keep playing, and Update would not see it stop.
        videoPlayer->isLooping = false;
    }
    if (!LetterText) return;
    const auto data = GloabalVirable::instance ? GloabalVirable::instance->videoData : nullptr;
    const std::string title =
        static_cast<std::size_t>(i) < Lexibo.size() ? Lexibo[static_cast<std::size_t>(i)] : "";
    LetterText->text = data && data->gameMode == GameMode::abc_vantu ? "Letter " + title : title;
}

void VideoManger::ResetAnimArrow() {
    PlayState(Left, "LeftIdle");
    PlayState(Right, "RightIdle");
}

// The arrows, replay and the list open only once the ad gate lets the child through (it may show
// an ad first), and not at all if the player is gone by then.
void VideoManger::ThroughAdGate(void (VideoManger::*step)(), const char* placement) {
    const Ref<VideoManger> self(this);
    PassAdGate(
        [self, step] {
            if (self) (self.get()->*step)();
        },
        placement);
}

void VideoManger::Next() { ThroughAdGate(&VideoManger::ShowNext, "next_video"); }

void VideoManger::ShowNext() {
    ResetAnimArrow();
    PopupHandle(false);
    MarkAdsEngaged();
    if (NowPlay < LastPosition()) {
        const int from = NowPlay;
        NowPlay = from + 1;
        const std::string key = LevelKey();
        const int progress = PlayerPrefs::GetInt(key, 0);
        // Progress grows only on a step from the saved clip or one beyond it: with 2 saved,
        // leaving clip 2 saves 3, while leaving clip 1 changes nothing.
        if (from >= progress) {
            PlayerPrefs::SetInt(key, progress + 1);
            PlayerPrefs::Save();
        }
    }
    PlayClip(NowPlay);
    if (NowPlay == LastPosition()) SetInteractable(Right, false);
    SetInteractable(Left, true);
}

void VideoManger::Back() {
    PopupHandle(false);
    // Counted on the press, before the gate, so it holds even if the step back does not run. The
    // menu looks for a count of 1 to ask for a rating.
    PlayerPrefs::SetInt("rate", PlayerPrefs::GetInt("rate", 0) + 1);
    ThroughAdGate(&VideoManger::ShowPrevious, "back_video");
}

void VideoManger::ShowPrevious() {
    ResetAnimArrow();
    if (NowPlay > 0) --NowPlay;
    PlayClip(NowPlay);
    if (NowPlay == 0) {
        PopupHandle(false);
        SetInteractable(Left, false);
    }
    SetInteractable(Right, true);
}

void VideoManger::Replay() { ThroughAdGate(&VideoManger::ReplayAndTell, "replay"); }

void VideoManger::ReplayAndTell() {
    ReplayVideo();
    const std::size_t at = static_cast<std::size_t>(indexTitle);
    const std::string title = at < Lexibo.size() ? Lexibo[at] : "";
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogReplayChar(title);
}

void VideoManger::ShowListLevelPopup() { ThroughAdGate(&VideoManger::OpenLevelList, "view_level"); }

void VideoManger::OpenLevelList() {
    if (videoPlayer) videoPlayer->Pause();
    if (UIManager::m_Instance) UIManager::m_Instance->ShowPopup<PopupLevel>();
}

void VideoManger::PlayVideoLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex > LastPosition()) {
        Debug::LogError("VideoManger: no clip " + std::to_string(levelIndex) + " in this entry");
        return;
    }
    ResetAnimArrow();
    NowPlay = levelIndex;
    PlayClip(levelIndex);
    // A pick can land anywhere, so both arrows are set: of 26 clips, index 25 turns Right off and
    // Left on.
    SetInteractable(Right, NowPlay != LastPosition());
    SetInteractable(Left, NowPlay != 0);
}

// Shared by the replay button and the closing level list, so the logging is left to ReplayAndTell.
// The clip set in the player is not changed.
void VideoManger::ReplayVideo() {
    ResetAnimArrow();
    PopupHandle(false);
    if (videoPlayer) {
        videoPlayer->Play();
        videoPlayer->isLooping = false;
    }
}

void VideoManger::Main() {
    PlayerPrefs::SetInt("rate", PlayerPrefs::GetInt("rate", 0) + 1);
    PassAdGate([] { SceneManager::LoadScene("Main"); }, "back_home");
}

void VideoManger::Rate() { StoreLinks::OpenAppDetails(); }

void VideoManger::PauseVideo() {
    if (videoPlayer) videoPlayer->Pause();
}

void VideoManger::PopupHandle(bool value) {
    if (popup) popup->SetActive(value);
}

// Replaces the clips only: the titles and NowPlay stay, and the new list is first played from at
// the next PlayClip.
void VideoManger::SetVideoData(std::vector<std::shared_ptr<VideoClip>> video) {
    LexaboClips = std::move(video);
}

namespace {
const engine::StaticReset videoMangerStatics = engine::ResetToInitial(VideoManger::instance);
}  // namespace
