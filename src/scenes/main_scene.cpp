/*
 * Builds the menu scene's object tree in code and wires it to one LexiboMain component, whose
 * fields receive the row template, the list content, the panels and the drawing button. The
 * content pack supplies the letters, the number of rows made in advance and the songs. The rating
 * and connection popups get canvases of their own with explicit sorting orders. The menu object
 * stays inactive until all of this is in place, and button callbacks reach it through a captured
 * pointer.
 */
#include "scenes/main_scene.h"

#include "engagement/popup_internet_connection.h"
#include "engagement/rate_us.h"
#include "engagement/review_client.h"
#include "frame/audio/background_music.h"
#include "frame/audio/spoken_labels.h"
#include "platform/audio.h"
#include "platform/canvas_group.h"
#include "scenes/game_scene_icons.h"
#include "scenes/pack_cache.h"
#include "scenes/parental_gate_popup.h"
#include "scenes/scene_kit.h"
#include "scenes/star_sprite.h"
#include "stories/lexibo_main.h"
#include "stories/sound_switches.h"

using namespace engine;
using namespace scene_kit;

namespace {
const Color kSky = Color::FromBytes(120, 200, 255);
const Color kInk = Color::FromBytes(40, 40, 90);
const Color kStory = Color::FromBytes(255, 120, 80);
const Color kDrawing = Color::FromBytes(90, 190, 110);
const Color kSmall = Color::FromBytes(160, 150, 240);

// Makes the row that list entries are cloned from. Its size has to match the 620 by 250 grid cell
// given in AddCatalogueList. The cover image and the button share one object, so the whole cover
// is what the child presses.
Transform* MakeEntryTemplate() {
    auto* row = GameObject::CreateTemplate("VideoItem", true);
    row->transform()->asRect()->sizeDelta = {620, 250};
    auto* cover = AddPanel(row, Color::white());
    row->AddComponent<Button>();
    row->AddComponent<VideoItem>()->coverImage = cover;
    return row->transform();
}

// The list of entries in a vertical scroll view; returns its content.
Transform* AddCatalogueList(GameObject* canvas) {
    auto* list = GameObject::CreateUI("StoryList", canvas->transform());
    // Anchor and pivot are both at the top centre, so the list starts 200 units below the canvas
    // top and ends at 200 + 560 = 760.
    Place(list, {0.5f, 1}, {0.5f, 1}, {0, -200}, {660, 560}, {0.5f, 1});
    AddPanel(list, Color(1, 1, 1, 0.35f));
    // One 620 column with 20 of padding on each side comes to 660, exactly the list's width. A
    // wider cell or padding needs a wider list.
    return AddScrollGrid(list, 1, {620, 250}, {0, 20}, {20, 20, 20, 20})->transform();
}

// Builds the rating popup and gives RateUs direct references to its stars, buttons and feedback
// line, then hands the whole object to the menu as popupRateUs. The full-screen dark panel lies
// behind the card.
GameObject* AddRateUs(LexiboMain& menu) {
    auto* canvas = AddCanvas("RateUsCanvas", 10);
    auto* object = GameObject::CreateUI("RateUs", canvas->transform());
    Stretch(object);
    AddPanel(object, Color(0, 0, 0, 0.55f));
    auto* group = object->AddComponent<CanvasGroup>();
    auto* rate = object->AddComponent<RateUs>();
    rate->canvasGroup = group;
    rate->reviewClient = object->AddComponent<ReviewClient>();
    rate->goldStar = MakeStarSprite(Color::FromBytes(255, 200, 40));
    rate->silverStar = MakeStarSprite(Color::FromBytes(190, 190, 200));

    auto* card = GameObject::CreateUI("RateCard", object->transform());
    At(card, {0.5f, 0.5f}, {0, 60}, {700, 680});
    AddPanel(card, Color::white());
    auto* thumb = GameObject::CreateUI("RatePicture", card->transform());
    At(thumb, {0.5f, 1}, {0, -90}, {130, 130});
    // The thumb is only a picture, so it is taken out of the press test.
    AddPanel(thumb, Color::white(), game_icons::CommandIcon(game_icons::Command::ThumbUp))->raycastTarget =
        false;
    auto* question = GameObject::CreateUI("RateQuestion", card->transform());
    At(question, {0.5f, 1}, {0, -200}, {560, 70});
    AddLabel(question, "Do you like Lexibo?", 40, kInk);
    question->AddComponent<SpokenQuestion>();
    for (int star = 1; star <= 5; ++star) {
        auto* button = GameObject::CreateUI("Star-" + std::to_string(star), card->transform());
        // Star 3 is the middle one: star 1 lands two steps to the left and star 5 two steps to the
        // right, a step being one target plus one gap.
        At(button, {0.5f, 0.5f}, {static_cast<float>(star - 3) * (kTargetSide + kTargetGap), 0},
           {kTargetSide, kTargetSide});
        auto* image = AddPanel(button, Color::white(), rate->silverStar);
        auto* press = button->AddComponent<Button>();
        press->label = std::to_string(star) + (star == 1 ? " star" : " stars");
        // Button and image are added in the same pass, so index star - 1 means the same star in
        // both arrays. Each image starts with the silver sprite.
        rate->btnArray.emplace_back(press);
        rate->imgArray.emplace_back(image);
    }
    auto* input = GameObject::CreateUI("RateFeedback", card->transform());
    At(input, {0.5f, 0.5f}, {0, -100}, {560, 60});
    AddLabel(input, "Thank you! We will make it better.", 30, kInk);
    // Hidden at first but complete, so showing the thanks later takes no more than activating the
    // object.
    input->SetActive(false);
    rate->inputGO = input;

    auto* close = GameObject::CreateUI("CloseRateUs", card->transform());
    At(close, {0.5f, 0}, {-130, 105}, {180, 160});
    rate->btnClose =
        AddPictureButton(close, kSmall, game_icons::CommandIcon(game_icons::Command::Close), "Later");
    auto* rateButton = GameObject::CreateUI("RateForUs", card->transform());
    At(rateButton, {0.5f, 0}, {130, 105}, {180, 160});
    rate->btnRate =
        AddPictureButton(rateButton, kDrawing, game_icons::CommandIcon(game_icons::Command::Yes), "Rate");
    // The two buttons' places are 260 apart and each is 180 wide, which leaves 80 between them.
    // With this one hidden, only the later button is on offer when the card is first built.
    rateButton->SetActive(false);

    menu.popupRateUs = object;
    return object;
}

// The component sits on an outer object that stays active, and only the panel under it is hidden.
// Put on the panel itself, it would be switched off together with the very thing it has to show.
void AddConnectionPrompt() {
    auto* canvas = AddCanvas("ConnectionCanvas", 20);
    auto* object = GameObject::CreateUI("PopupInternetConnection", canvas->transform());
    Stretch(object);
    auto* prompt = object->AddComponent<PopupInternetConnection>();
    auto* panel = GameObject::CreateUI("ConnectionPanel", object->transform());
    Stretch(panel);
    AddPanel(panel, Color(0, 0, 0, 0.55f));
    // A card like the rating popup's, so the text never sits on the menu behind it.
    auto* card = GameObject::CreateUI("ConnectionCard", panel->transform());
    At(card, {0.5f, 0.5f}, {0, 0}, {620, 560});
    AddPanel(card, Color::white());
    auto* sign = GameObject::CreateUI("ConnectionPicture", card->transform());
    At(sign, {0.5f, 1}, {0, -95}, {150, 150});
    AddPanel(sign, Color::white(), game_icons::CommandIcon(game_icons::Command::Wifi))->raycastTarget = false;
    auto* message = GameObject::CreateUI("ConnectionMessage", card->transform());
    At(message, {0.5f, 1}, {0, -250}, {560, 120});
    AddLabel(message, "No internet connection.\nPlease turn on Wi-Fi.", 36, kInk);
    message->AddComponent<SpokenQuestion>();
    auto* ok = GameObject::CreateUI("OkButton", card->transform());
    At(ok, {0.5f, 0}, {0, 105}, {180, 160});
    prompt->btnOk = AddPictureButton(ok, kStory, game_icons::CommandIcon(game_icons::Command::Yes), "OK");
    panel->SetActive(false);
    prompt->contentGO = panel;
}

// Covers the menu with a sky-coloured panel while something loads. Later siblings draw over
// earlier ones, so this has to be called after the title, list and menu buttons have been added to
// the canvas.
void AddLoadingPanel(GameObject* canvas, LexiboMain& menu) {
    auto* panel = GameObject::CreateUI("LoadingPanel", canvas->transform());
    Stretch(panel);
    AddPanel(panel, kSky);
    auto* picture = GameObject::CreateUI("LoadingLexabo", panel->transform());
    At(picture, {0.5f, 0.5f}, {0, 0}, {300, 300});
    menu.LoadingLexaboImage = AddPanel(picture, Color::white());
    panel->SetActive(false);
    menu.LoadingPanel = panel;
}

// The grown-ups' switches in the top corners, clear of the title and the list.
void AddSoundSwitches(GameObject* canvas) {
    auto* switches = GameObject::Create("SoundSwitches")->AddComponent<SoundSwitches>();
    // Makes one switch and returns its caption, so that SoundSwitches can hold the text. The x
    // value is both the anchor and the choice of side: 0 gives the left corner moved 70 inwards, 1
    // the right corner moved 70 the other way.
    const auto add = [&](const std::string& name, float x, game_icons::Command sign,
                         std::function<void()> onClick) {
        auto* object = GameObject::CreateUI(name, canvas->transform());
        Place(object, {x, 1}, {x, 1}, {x > 0.5f ? -70.0f : 70.0f, -70}, {120, 120});
        // The label is a single space and not empty, because AddButton makes the label object only
        // for a non-empty text and the lookup of the caption below depends on that object.
        AddButton(object, kSmall, " ", std::move(onClick));
        auto* picture = GameObject::CreateUI(name + "Icon", object->transform());
        // The anchors span the button, so the size is a difference: 120 - 36 leaves a picture 84
        // units square.
        Place(picture, {0, 0}, {1, 1}, {0, 0}, {-36, -36});
        AddPanel(picture, Color::white(), game_icons::CommandIcon(sign))->raycastTarget = false;
        // The caption ("Music On") sits under the button on the sky, in the captions' dark ink,
        // clear of the picture: white on the lilac face was too faint and crossed the note.
        auto* caption = object->transform()->Find(name + "Label")->gameObject();
        // Anchored along the button's bottom edge with the pivot at its own top, the caption hangs
        // 4 units below the button. It is 120 + 20 = 140 wide, a little wider than the button.
        Place(caption, {0, 0}, {1, 0}, {0, -4}, {20, 62}, {0.5f, 1});
        auto* label = caption->GetComponent<Text>();
        label->fontSize = 24;
        label->color = kCaptionInk;
        return label;
    };
    // The pointer is captured by value, since the callback lives on in the button after this
    // function's locals are gone.
    switches->musicLabel =
        add("ToggleMusic", 0, game_icons::Command::Music, [switches] { switches->ToggleMusic(); });
    switches->soundsLabel =
        add("ToggleSounds", 1, game_icons::Command::Sound, [switches] { switches->ToggleSounds(); });
}

void AddMusic(const StoryPack& pack) {
    auto* object = GameObject::Create("BackgroundMusic");
    // Inactive while it is put together, so that the music component does not wake before its
    // audio source and songs are set.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = 0.4f;
    auto* music = object->AddComponent<BackgroundMusic>();
    music->AudioCompunent = source;
    music->Song = pack.songs;
    object->SetActive(true);
}
}  // namespace

void BuildMainScene(const std::filesystem::path& packRoot) {
    // A pack that cannot be read throws here, before the scene has made a single object.
    const auto pack = PackAt(packRoot);
    AddCamera(kSky);
    auto* canvas = AddCanvas("Canvas");
    auto* background = GameObject::CreateUI("Background", canvas->transform());
    Stretch(background);
    AddPanel(background, kSky);
    auto* title = GameObject::CreateUI("Title", canvas->transform());
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 140}, {0.5f, 1});
    AddLabel(title, "Lexibo", 100, kInk);

    auto* menuObject = GameObject::Create("LexiboMain");
    // Kept inactive until the last line, so that LexiboMain does not wake with its fields half
    // filled.
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<LexiboMain>();
    menu->videoTemplate = MakeEntryTemplate();
    menu->content = AddCatalogueList(canvas);
    menu->Lexabos = pack->letters;
    // Rows the menu authors itself are filled in place from the catalogue.
    for (std::size_t i = 0; i < pack->menuRows; ++i) {
        // Clones are named and stored in index order, so VideoItem-0 is also the first entry of
        // videoItems. With no menu rows the loop does nothing and the list starts empty.
        auto* row = Instantiate(menu->videoTemplate.get(), menu->content.get());
        row->gameObject()->name = "VideoItem-" + std::to_string(i);
        menu->videoItems.emplace_back(row->GetComponent<VideoItem>());
    }

    auto* story = GameObject::CreateUI("PlayStory", canvas->transform());
    At(story, {0.5f, 0}, {-165, 390}, {300, 210});
    AddPictureButton(story, kStory, game_icons::CommandIcon(game_icons::Command::Play), "Stories", [menu] {
        menu->PlayStory();
    })->pressSound = "whoosh";
    auto* drawing = GameObject::CreateUI("PlayDrawing", canvas->transform());
    At(drawing, {0.5f, 0}, {165, 390}, {300, 210});
    menu->btnDrawing =
        AddPictureButton(drawing, kDrawing, game_icons::LineToolIcon(game_icons::LineTool::Brush, kStory),
                         "Colouring", [menu] { menu->PlayDrawing(); });
    menu->btnDrawing->pressSound = "whoosh";
    // Locked, the button is washed out by a pale veil over its face and picture; its caption stays
    // on top in dark ink, so it still reads (a dark dimming over it took the caption under 2.5:1).
    auto* lock = GameObject::CreateUI("DrawingLock", drawing->transform());
    Stretch(lock);
    AddPanel(lock, Color(0.93f, 0.93f, 0.96f, 0.65f), game_icons::RoundedSquare())->preserveAspect = false;
    // Siblings draw in order. The button holds its icon at 0 and its caption at 1, and the new
    // veil comes in at 2. Moving it to 1 pushes the caption to 2, so the veil covers the picture
    // but not the words.
    lock->transform()->SetSiblingIndex(drawing->transform()->Find("PlayDrawingIcon")->GetSiblingIndex() + 1);
    // A badge on the corner, clear of the dimmed button label.
    auto* badge = GameObject::CreateUI("DrawingLockBadge", lock->transform());
    At(badge, {1, 1}, {-80, 0}, {140, 56});
    AddPanel(badge, Color::FromBytes(255, 205, 60));
    auto* lockLabel = GameObject::CreateUI("DrawingLockLabel", badge->transform());
    Stretch(lockLabel);
    AddLabel(lockLabel, "Soon!", 32, kInk);
    // The badge is a child of the veil, so switching this one object shows or hides both.
    menu->objBlock = lock;

    auto* rate = GameObject::CreateUI("Rate", canvas->transform());
    At(rate, {0.5f, 0}, {-165, 175}, {170, 170});
    AddPictureButton(rate, kSmall, game_icons::CommandIcon(game_icons::Command::Star), "Rate",
                     [menu] { menu->Rate(); });
    auto* more = GameObject::CreateUI("More", canvas->transform());
    At(more, {0.5f, 0}, {165, 175}, {170, 170});
    AddPictureButton(more, kSmall, game_icons::CommandIcon(game_icons::Command::More), "More",
                     [menu] { menu->More(); });

    AddLoadingPanel(canvas, *menu);
    AddRateUs(*menu);
    AddConnectionPrompt();
    // This scene has no UIManager to pass, so null makes the gate create one of its own.
    AddParentalGate(packRoot, nullptr);
    AddMusic(*pack);
    AddSoundSwitches(canvas);
    // Woken last, when the popups, music and switches already exist and every field set above is
    // ready.
    menuObject->SetActive(true);
}
