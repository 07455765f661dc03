#include "scenes/story_scene.h"

#include <cmath>
#include <numbers>

#include "frame/audio/music_ducking.h"
#include "frame/ui/ui_manager.h"
#include "platform/canvas_group.h"
#include "platform/render/texture.h"
#include "platform/video.h"
#include "scenes/game_scene_icons.h"
#include "scenes/pack_cache.h"
#include "scenes/panel_room.h"
#include "scenes/parental_gate_popup.h"
#include "scenes/scene_kit.h"
#include "stories/letter_strip.h"
#include "stories/popup_level.h"
#include "stories/time_ads.h"
#include "stories/video_manger.h"

using namespace engine;
using namespace scene_kit;

namespace {
const Color kBackdrop = Color::FromBytes(255, 236, 179);
const Color kInk = Color::FromBytes(40, 40, 90);
const Color kArrow = Color::FromBytes(255, 120, 80);
const Color kPanel = Color::FromBytes(160, 150, 240);
constexpr float kStripHeight = kTargetSide + kTargetGap;
// The strip's centre below the middle of the screen: under the arrows (whose lower edge is 175
// below the middle, 194 while Next pulses).
constexpr float kStripCentre = -175 - 30 - kStripHeight / 2;
constexpr float kTitleTop = 60;  // the letter's distance from the top
constexpr float kBanner = 50;    // the ad banner along the bottom edge

// A timed state that pulses the arrow's scale (a hint), or an idle one that rests it.
AnimatorState PulseState(const std::string& name, Transform* arrow, float amount) {
    AnimatorState state{name, amount > 0 ? 0.8f : 0.0f, amount > 0, {}, {}};
    state.driver = [arrow, amount](float t) {
        const float scale = 1 + amount * static_cast<float>(std::sin(t * std::numbers::pi));
        arrow->SetLocalScale({scale, scale, 1});
    };
    return state;
}

Button* AddArrow(GameObject* canvas, const std::string& name, float x, game_icons::Command picture,
                 const std::string& label, const std::string& idle, const std::string& hint,
                 std::function<void()> onClick) {
    auto* object = GameObject::CreateUI(name, canvas->transform());
    At(object, {0.5f, 0.5f}, {x, -80}, {190, 190});
    auto* button = AddPictureButton(object, kArrow, game_icons::CommandIcon(picture), "", std::move(onClick));
    button->label = label;
    button->pressSound = "whoosh";
    auto* animator = object->AddComponent<Animator>();
    animator->states = {PulseState(idle, object->transform(), 0),
                        PulseState(hint, object->transform(), 0.2f)};
    animator->defaultState = idle;
    return button;
}

Transform* MakeRowTemplate() {
    auto* row = GameObject::CreateTemplate("LevelItem", true);
    row->transform()->asRect()->sizeDelta = {130, 130};
    AddPanel(row, Color::FromBytes(255, 240, 200), game_icons::RoundedSquare())->preserveAspect = false;
    row->AddComponent<Button>();
    auto* item = row->AddComponent<LevelItem>();
    // Under the label: a words row shows its word's picture, the label in its corner.
    auto* picture = GameObject::CreateUI("Picture", row->transform());
    Place(picture, {0, 0}, {1, 1}, {0, 0}, {-12, -12});
    item->picture = AddPanel(picture, Color::white());
    item->picture->preserveAspect = true;
    picture->SetActive(false);
    auto* cover = GameObject::CreateUI("Cover", row->transform());
    Stretch(cover);
    item->cover = AddLabel(cover, "", 44, kInk);
    auto* done = GameObject::CreateUI("Done", row->transform());
    Place(done, {1, 0}, {1, 0}, {-6, 6}, {36, 36}, {1, 0});
    AddPanel(done, Color::FromBytes(90, 190, 110));
    item->ojbDone = done;
    auto* lock = GameObject::CreateUI("Lock", row->transform());
    Place(lock, {1, 0}, {1, 0}, {-6, 6}, {36, 36}, {1, 0});
    AddPanel(lock, Color::FromBytes(150, 150, 160));
    item->ojbLock = lock;
    return row->transform();
}

// One square of the strip of letters: its face, the letter or word, and the gone-past mark.
Transform* MakeStripCellTemplate() {
    auto* cell = GameObject::CreateTemplate("StripLetter", true);
    cell->transform()->asRect()->sizeDelta = {kTargetSide, kTargetSide};
    AddPanel(cell, Color::FromBytes(255, 240, 200), game_icons::RoundedSquare())->preserveAspect = false;
    cell->AddComponent<Button>()->pressSound = "pop";
    auto* letter = GameObject::CreateUI("Letter", cell->transform());
    Stretch(letter);
    AddLabel(letter, "", 60, kInk);
    auto* done = GameObject::CreateUI("Done", cell->transform());
    Place(done, {1, 0}, {1, 0}, {-6, 6}, {30, 30}, {1, 0});
    AddPanel(done, Color::FromBytes(90, 190, 110), game_icons::CommandIcon(game_icons::Command::Yes))
        ->raycastTarget = false;
    done->SetActive(false);
    return cell->transform();
}

// The strip of the entry's letters (or words) just under the arrows, above the end-of-clip panel;
// it scrolls sideways and keeps the one playing in view. As wide as the screen, so a cell cut by
// its edge shows that more follow.
void AddLetterStrip(GameObject* canvas) {
    auto* strip = GameObject::CreateUI("LetterStrip", canvas->transform());
    Place(strip, {0, 0.5f}, {1, 0.5f}, {0, kStripCentre}, {0, kStripHeight}, {0.5f, 0.5f});
    // Clear but there to press: a drag between two letters scrolls the strip too.
    AddPanel(strip, Color(1, 1, 1, 0.01f));
    auto* grid = AddSideStrip(strip, "StripLetters");
    auto* scroll = strip->GetComponent<ScrollRect>();
    auto* letters = strip->AddComponent<LetterStrip>();
    letters->scroll = scroll;
    letters->content = grid->transform();
    letters->cellTemplate = MakeStripCellTemplate();
    letters->nowColor = kArrow;
}

PopupLevel* AddLevelList() {
    auto* canvas = AddCanvas("PopupLevelCanvas", 10);
    auto* object = GameObject::CreateUI("PopupLevel", canvas->transform());
    Stretch(object);
    AddPanel(object, Color(0, 0, 0, 0.6f));
    auto* popup = object->AddComponent<PopupLevel>();
    popup->canvasGroup = object->AddComponent<CanvasGroup>();

    auto* card = GameObject::CreateUI("LevelCard", object->transform());
    // Clear of the medium rectangle, which the ad service shows at the bottom while the list is up.
    At(card, {0.5f, 0.5f}, {0, 150}, {660, 920});
    AddPanel(card, Color::white());
    auto* title = GameObject::CreateUI("LevelTitle", card->transform());
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -20}, {480, 120}, {0.5f, 1});
    popup->title = AddPanel(title, Color::white());
    popup->title->preserveAspect = true;

    auto* list = GameObject::CreateUI("LevelList", card->transform());
    // A row cut by the lower edge shows that more letters follow.
    Place(list, {0.5f, 1}, {0.5f, 1}, {0, -160}, {620, 545}, {0.5f, 1});
    // Clear but there to press: a drag that starts between two letters scrolls the list too.
    AddPanel(list, Color(1, 1, 1, 0.01f));
    auto* grid = AddScrollGrid(list, 4, {130, 130}, {20, 20}, {15, 15, 10, 10});
    auto* scroll = list->GetComponent<ScrollRect>();
    scroll->scrollSensitivity = 60;
    popup->scroll = scroll;
    popup->rowStep = grid->cellSize.y + grid->spacing.y;
    popup->content = grid->transform();
    popup->itemLevel = MakeRowTemplate();

    auto* close = GameObject::CreateUI("HidePopupLevel", card->transform());
    At(close, {0.5f, 0}, {0, 85}, {170, 140});
    AddPictureButton(close, kPanel, game_icons::CommandIcon(game_icons::Command::Close), "Close", [] {
        if (UIManager::m_Instance) UIManager::m_Instance->HidePopup<PopupLevel>();
    });
    return popup;
}
}  // namespace

void BuildStoryScene(const std::filesystem::path& packRoot) {
    PackAt(packRoot);
    AddCamera(kBackdrop);
    auto* canvas = AddCanvas("Canvas");
    auto* background = GameObject::CreateUI("Background", canvas->transform());
    Stretch(background);
    AddPanel(background, kBackdrop);

    auto* playerObject = GameObject::Create("VideoManger");
    playerObject->SetActive(false);
    auto* player = playerObject->AddComponent<VideoManger>();

    // The clip as large as the width allows, under the letter.
    auto* screen = GameObject::CreateUI("VideoScreen", canvas->transform());
    At(screen, {0.5f, 0.5f}, {0, 215}, {704, 396});
    // The clips' own size, so the teaching clips' letters and strokes stay sharp.
    auto picture = std::make_shared<Texture>(640, 360, "story-frame");
    picture->Fill(Color::black());
    picture->Apply();
    AddPanel(screen, Color::white(), Sprite::Create(picture));
    auto* video = screen->AddComponent<VideoPlayer>();
    video->playOnAwake = false;
    video->targetTexture = picture;
    player->videoPlayer = video;
    screen->AddComponent<MusicDucking>()->videoPlayer = video;

    auto* letter = GameObject::CreateUI("LetterText", canvas->transform());
    Place(letter, {0.5f, 1}, {0.5f, 1}, {0, -kTitleTop}, {680, 140}, {0.5f, 1});
    player->LetterText = AddLabel(letter, "", 80, kInk);

    player->Left = AddArrow(canvas, "Back", -200, game_icons::Command::Previous, "Back", "LeftIdle",
                            "ArrowAnim", [player] { player->Back(); });
    player->Right = AddArrow(canvas, "Next", 200, game_icons::Command::Next, "Next", "RightIdle", "Right",
                             [player] { player->Next(); });

    // Under the strip of letters, clear of the banner.
    auto* panel = GameObject::CreateUI("VideoPopup", canvas->transform());
    At(panel, {0.5f, 0}, {0, 180}, {680, 200});
    AddPanel(panel, Color(1, 1, 1, 0.8f));
    const auto addPanelButton = [&](const std::string& name, float x, game_icons::Command sign,
                                    const std::string& label, std::function<void()> onClick) {
        auto* object = GameObject::CreateUI(name, panel->transform());
        At(object, {0.5f, 0.5f}, {x, 0}, {190, 168});
        AddPictureButton(object, kPanel, game_icons::CommandIcon(sign), label, std::move(onClick));
    };
    addPanelButton("Replay", -220, game_icons::Command::Replay, "Replay", [player] { player->Replay(); });
    addPanelButton("ShowListLevelPopup", 0, game_icons::Command::List, "List",
                   [player] { player->ShowListLevelPopup(); });
    addPanelButton("Main", 220, game_icons::Command::Home, "Home", [player] { player->Main(); });
    player->popup = panel;
    AddLetterStrip(canvas);
    // While the clip plays the panel is away: the letter, the clip, the arrows and the strip
    // stand centred between the banner and the top, and rise to make room when it comes.
    auto* room = canvas->AddComponent<PanelRoom>();
    room->panel = panel;
    for (const char* name : {"LetterText", "VideoScreen", "Back", "Next", "LetterStrip"})
        room->group.emplace_back(canvas->transform()->Find(name)->asRect());
    const float stripBottom = kReference.y / 2 + kStripCentre - kStripHeight / 2;
    room->drop = (stripBottom - kBanner - kTitleTop) / 2;
    playerObject->SetActive(true);

    auto* popup = AddLevelList();
    auto* manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    manager->arrPopups.emplace_back(popup);
    AddParentalGate(packRoot, manager);
    GameObject::Create("TimeAds")->AddComponent<TimeAds>();
}
