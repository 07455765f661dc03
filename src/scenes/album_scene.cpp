#include "scenes/album_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "drawing/group.h"
#include "drawing/pointer.h"
#include "drawing/scroll_slider.h"
#include "drawing/shapes_table.h"
#include "drawing/table_shape.h"
#include "drawing/ui_events.h"
#include "platform/render/texture.h"
#include "scenes/game_scene.h"
#include "scenes/game_scene_icons.h"
#include "scenes/kept_canvases.h"
#include "scenes/scene_kit.h"
#include "scenes/shape_catalogue.h"

using namespace engine;
using namespace scene_kit;
using namespace Quillon::Pictura::Logic;

namespace {
const Color kBackdrop = Color::FromBytes(255, 236, 200);
const Color kInk = Color::FromBytes(70, 50, 110);
const Color kArrow = Color::FromBytes(255, 150, 60);
const Color kDraw = Color::FromBytes(90, 190, 110);
const Color kHome = Color::FromBytes(160, 150, 240);
const Color kDot = Color::FromBytes(255, 120, 80);

// The pager's width in canvas units, and the height the title, dots and buttons leave it.
constexpr float kPagerWidth = 600;
constexpr float kPagerMargins = 620;
// The page cells are cut from the page as it is on a reference screen.
constexpr Vector2 kPagerSize{kPagerWidth, 1280 - kPagerMargins};
constexpr float kCardMargin = 24;

// A soft-edged disc of one colour: the page dots (full for the current page) and the highlight.
std::shared_ptr<Sprite> MakeDiscSprite(Color color, int size, float ring, float share = 1) {
    auto texture = std::make_shared<Texture>(size, size, "disc");
    const float centre = static_cast<float>(size) / 2;
    const float outer = centre * share - 1;
    const float inner = ring > 0 ? outer - ring : -1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            const float edge =
                std::min(Mathf::Clamp01(outer - distance + 0.5f), Mathf::Clamp01(distance - inner + 0.5f));
            Color pixel = color;
            pixel.a *= edge;
            texture->SetPixel(x, y, pixel);
        }
    }
    texture->Apply();
    return Sprite::Create(texture, 100, "disc");
}

// One thumbnail: a white card whose "Content" child holds the picture.
Transform* MakeThumbnailTemplate() {
    auto* card = GameObject::CreateTemplate("Shape", true);
    Stretch(card);
    AddPanel(card, Color::white());
    auto* button = card->AddComponent<Button>();
    // A tap opens the picture to colour, as "Colour it!" does.
    button->label = "Colour it!";
    card->AddComponent<TableShape>()->button = button;
    auto* content = GameObject::CreateUI("Content", card->transform());
    Place(content, {0, 0}, {1, 1}, {0, 0}, {-2 * kCardMargin, -2 * kCardMargin});
    return card->transform();
}

// A page whose grid cuts it into one cell per thumbnail.
Transform* MakePageTemplate(const AlbumLayout& layout) {
    auto* page = GameObject::CreateTemplate("Group", true);
    page->tag = "Group";
    Stretch(page);
    page->AddComponent<Group>();
    auto* grid = page->AddComponent<GridLayoutGroup>();
    const int columns = std::max(1, layout.columnsPerGroup);
    const int rows = std::max(1, (layout.shapesPerGroup + columns - 1) / columns);
    grid->cellSize = {kPagerSize.x / static_cast<float>(columns), kPagerSize.y / static_cast<float>(rows)};
    grid->childAlignment = TextAnchor::MiddleCenter;
    return page->transform();
}

Transform* MakeDotTemplate(const std::shared_ptr<Sprite>& picture) {
    auto* dot = GameObject::CreateTemplate("Pointer", true);
    dot->tag = "Pointer";
    // Every dot starts as one of another page; the pager marks the current one.
    AddPanel(dot, Color(1, 1, 1, 0.3f), picture);
    dot->AddComponent<Button>();
    dot->AddComponent<Pointer>();
    return dot->transform();
}

// The scroll view of the pages and the pager that snaps it; the pages line up in one row.
ScrollSlider* AddPager(GameObject* canvas) {
    // The pager takes the screen's height between the title and the dots, so pages follow the
    // screen's proportions.
    auto* view = GameObject::CreateUI("Pager", canvas->transform());
    Place(view, {0.5f, 0}, {0.5f, 1}, {0, 110}, {kPagerWidth, -kPagerMargins}, {0.5f, 0.5f});
    AddPanel(view, Color(1, 1, 1, 0.01f));
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    // The pager, not the view's edges, decides where the content rests.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    // Pages turn by drags, buttons, dots and arrow keys; a wheel would leave a page half-way.
    scroll->scrollSensitivity = 0;

    auto* content = GameObject::CreateUI("Groups", view->transform());
    Place(content, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    auto* row = content->AddComponent<GridLayoutGroup>();
    row->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    row->constraintCount = 1;
    scroll->content = content->transform()->asRect();

    auto* slider = view->AddComponent<ScrollSlider>();
    slider->scrollContent = content->transform()->asRect();
    slider->groupsGridLayout = row;
    scroll->onBeginDrag.AddListener([slider] { slider->OnDragBegin(); });
    scroll->onEndDrag.AddListener([slider] { slider->OnDragEnd(); });
    return slider;
}

// A dot a page, each a square a finger can press, in a strip that scrolls when they do not all
// fit and follows the page on screen.
void AddDots(GameObject* canvas, ScrollSlider& slider, ShapesTable& table) {
    auto* strip = GameObject::CreateUI("PointerStrip", canvas->transform());
    At(strip, {0.5f, 0}, {0, 288}, {704, kTargetSide + kTargetGap});
    AddPanel(strip, Color(1, 1, 1, 0.01f));
    auto* grid = AddSideStrip(strip, "Pointers");
    auto* scroll = strip->GetComponent<ScrollRect>();
    slider.pointersGridLayout = grid;
    slider.pointersStrip = scroll;
    slider.pointerEnabled = MakeDiscSprite(kDot, 120, 0, 0.42f);
    slider.pointerDisabled = MakeDiscSprite(kDot, 120, 8, 0.42f);
    table.pointersParent = grid->transform();
    table.pointerTemplate = MakeDotTemplate(slider.pointerDisabled);
}

void AddPageButtons(GameObject* canvas, ScrollSlider& slider) {
    auto* previous = GameObject::CreateUI("PreviousGroup", canvas->transform());
    At(previous, {0.5f, 0}, {-250, 130}, {150, 150});
    AddPictureButton(previous, kArrow, game_icons::CommandIcon(game_icons::Command::Previous), "",
                     [slider = Ref<ScrollSlider>(&slider)] {
                         if (slider) slider->PreviousGroup();
                     })
        ->pressSound = "whoosh";
    auto* next = GameObject::CreateUI("NextGroup", canvas->transform());
    At(next, {0.5f, 0}, {250, 130}, {150, 150});
    AddPictureButton(next, kArrow, game_icons::CommandIcon(game_icons::Command::Next), "",
                     [slider = Ref<ScrollSlider>(&slider)] {
                         if (slider) slider->NextGroup();
                     })
        ->pressSound = "whoosh";
    previous->GetComponent<Button>()->label = "Previous page";
    next->GetComponent<Button>()->label = "Next page";
    slider.previousButton = previous->transform();
    slider.nextButton = next->transform();

    auto* number = GameObject::CreateUI("CurrentGroupText", canvas->transform());
    At(number, {0.5f, 0}, {0, 388}, {200, 40});
    slider.currentGroupText = AddLabel(number, "", 34, kInk);
}

// The draw button with its highlight behind it, so the child sees where to press.
void AddDrawButton(GameObject* canvas, ShapesTable& table) {
    auto* halo = GameObject::CreateUI("ShapeBright", canvas->transform());
    At(halo, {0.5f, 0.5f}, {0, 0}, {340, 180});
    auto* glow = AddPanel(halo, Color::white(), MakeDiscSprite(Color(1, 0.85f, 0.3f, 0.7f), 128, 0));
    glow->preserveAspect = false;
    glow->raycastTarget = false;
    table.shapeBright = halo->transform();

    auto* draw = GameObject::CreateUI("AlbumShapeEvent", canvas->transform());
    At(draw, {0.5f, 0}, {0, 130}, {280, 150});
    table.btnDraw = AddPictureButton(
        draw, kDraw, game_icons::LineToolIcon(game_icons::LineTool::Brush, kArrow), "Colour it!");
    table.lastShape = draw->transform();
}

void AddHome(GameObject* canvas, UIEvents& events) {
    auto* home = GameObject::CreateUI("Main", canvas->transform());
    Place(home, {0, 1}, {0, 1}, {24, -20}, {150, 150}, {0, 1});
    AddPictureButton(home, kHome, game_icons::CommandIcon(game_icons::Command::Home), "Home",
                     [events = Ref<UIEvents>(&events)] {
                         if (events) events->Main();
                     });
}
}  // namespace

void BuildAlbumScene(const std::filesystem::path& packRoot) {
    AddShapeCatalogue(packRoot);
    // The pages show the pictures as the child left them, in an earlier run too.
    RegisterDrawingPictures();
    AddKeptCanvases(nullptr);
    BuildAlbum({});
}

void BuildAlbum(const AlbumLayout& layout) {
    // The pager finds the pages by tag and opens at the page the builder sets, so the builder
    // starts first: a scene's objects come alive in hierarchy order, and it is the first root.
    auto* tableObject = GameObject::Create("ShapesTable");
    tableObject->SetActive(false);
    auto* table = tableObject->AddComponent<ShapesTable>();

    AddCamera(kBackdrop);
    auto* canvas = AddCanvas("Canvas");
    auto* background = GameObject::CreateUI("Background", canvas->transform());
    Stretch(background);
    AddPanel(background, kBackdrop);
    auto* title = GameObject::CreateUI("Title", canvas->transform());
    Place(title, {0.5f, 1}, {0.5f, 1}, {95, -45}, {470, 80}, {0.5f, 1});
    AddLabel(title, "My colouring book", 46, kInk);

    auto* events = GameObject::Create("UIEvents")->AddComponent<UIEvents>();

    table->shapesPerGroup = layout.shapesPerGroup;
    table->columnsPerGroup = layout.columnsPerGroup;
    table->contentScaleRatio = layout.contentScaleRatio;
    table->shapeTemplate = MakeThumbnailTemplate();
    table->shapesGroupTemplate = MakePageTemplate(layout);
    // A page of one picture lets the picture fill the page at any screen size.
    table->EnableGroupGridLayout = layout.shapesPerGroup > 1;

    AddDrawButton(canvas, *table);
    auto* slider = AddPager(canvas);
    table->groupsParent = slider->scrollContent.get();
    slider->callBackHolder = tableObject->transform();
    AddDots(canvas, *slider, *table);
    AddPageButtons(canvas, *slider);
    AddHome(canvas, *events);
    tableObject->SetActive(true);
}
