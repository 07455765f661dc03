#pragma once
// The story player: plays the picked entry's clips one at a time with its title, steps forward
// and back, replays, opens the level list and goes home, all through the ad gate; records how
// far the child got in each entry and counts steps toward the rating prompt.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/video.h"

class VideoManger : public engine::Component {
public:
    static inline engine::Ref<VideoManger> instance;

    engine::Ref<engine::Text> LetterText;
    engine::Ref<engine::Button> Left;
    engine::Ref<engine::Button> Right;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    std::vector<std::shared_ptr<engine::VideoClip>> LexaboClips;
    engine::Ref<engine::GameObject> popup;
    int NowPlay = 0;
    std::vector<std::string> Lexibo;
    int indexTitle = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Next();
    void Back();
    void Replay();
    void ShowListLevelPopup();
    void Main();
    void Rate();
    void PauseVideo();
    void PopupHandle(bool value);

    void PlayVideoLevel(int levelIndex);
    void ReplayVideo();
    void SetVideoData(std::vector<std::shared_ptr<engine::VideoClip>> video);
    void PlayClip(int i);
    void ResetAnimArrow();

    // "{index}_level" of the picked entry.
    static std::string LevelKey();

private:
    void ThroughAdGate(void (VideoManger::*step)(), const char* placement);
    void ShowNext();
    void ShowPrevious();
    void ReplayAndTell();
    void OpenLevelList();
    int LastPosition() const { return static_cast<int>(LexaboClips.size()) - 1; }
    static void PlayState(const engine::Ref<engine::Button>& arrow, std::string_view state);
    static void SetInteractable(const engine::Ref<engine::Button>& arrow, bool value);
};
