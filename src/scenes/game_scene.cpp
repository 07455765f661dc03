// The drawing screen ("Game"). Contents: paints and layers; the cameras, page and its surround;
// the cursor and the kept canvases; the templates (drip, line, stamp) and sounds; the tool row and
// its contents; the top bar and the brush-size panel; the draw area; the trash dialog;
// BuildGameScene, which puts them together.

#include "scenes/game_scene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/audio_sources.h"
#include "drawing/camera_drag.h"
#include "drawing/camera_zoom.h"
#include "drawing/confirm_dialog.h"
#include "drawing/draw_canvas.h"
#include "drawing/drawing_pictures.h"
#include "drawing/escape_event.h"
#include "drawing/game_manager.h"
#include "drawing/line.h"
#include "drawing/paint_line.h"
#include "drawing/shapes_canvas.h"
#include "drawing/thickness_size.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "drawing/ui_events.h"
#include "drawing/web_print.h"
#include "drawing/world_space_render.h"
#include "frame/audio/spoken_labels.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/game_scene_icons.h"
#include "scenes/game_scene_landscape.h"
#include "scenes/game_scene_layout.h"
#include "scenes/game_scene_selection_look.h"
#include "scenes/kept_canvases.h"
#include "scenes/parental_gate_popup.h"
#include "scenes/scene_kit.h"
#include "scenes/shape_catalogue.h"
#include "scenes/shape_catalogue_layout.h"

using namespace engine;
using namespace scene_kit;
using namespace Quillon::Pictura::Logic;
using game_icons::Command;
using game_icons::LineTool;
using game_icons::StampPicture;

namespace {
// The backdrop camera clears to this colour and the bands of AddPageSurround are painted with it;
// the two must match or the bands show as a frame.
const Color kBackdrop = Color::FromBytes(200, 232, 255);
const Color kBar = Color::FromBytes(110, 90, 200);
const Color kTray = Color::FromBytes(255, 246, 225);
const Color kButton = Color::FromBytes(255, 140, 70);
const Color kUndo = Color::FromBytes(70, 170, 230);
const Color kZoom = Color::FromBytes(90, 190, 120);
const Color kTrash = Color::FromBytes(235, 80, 90);
const Color kInk = Color::FromBytes(60, 50, 80);
// The dialog's answers, light enough for their dark captions.
const Color kTrashLight = Color::FromBytes(250, 130, 130);
const Color kZoomLight = Color::FromBytes(120, 210, 140);

struct Paint {
    const char* name;
    Color color;
};

// Eleven colours a child names at a glance; every line tool and the bucket offer the same row.
const std::vector<Paint>& Paints() {
    // Built on the first call and shared by reference afterwards. The first entry tints the tool
    // row's icons, and the names serve as button labels and as part of the keys in
    // RegisterDrawingPictures, so a renamed paint changes its key.
    static const std::vector<Paint> paints{
        {"Red", Color::FromBytes(230, 40, 50)},
        {"Orange", Color::FromBytes(255, 140, 20)},
        {"Yellow", Color::FromBytes(255, 215, 0)},
        {"Green", Color::FromBytes(50, 180, 60)},
        {"Sky", Color::FromBytes(60, 180, 240)},
        {"Blue", Color::FromBytes(30, 70, 210)},
        {"Purple", Color::FromBytes(140, 60, 200)},
        {"Pink", Color::FromBytes(250, 110, 180)},
        {"Brown", Color::FromBytes(140, 85, 40)},
        {"Black", Color::FromBytes(30, 30, 35)},
        {"White", Color::white()},
    };
    return paints;
}

// Indexed by the numeric value of StampPicture: the two must keep the same order, and there must
// be a name for each of the kStampPictureCount pictures, since both loops over them count up to
// that number.
const char* const kStampNames[] = {"Star", "Heart", "Flower", "Sun", "Moon", "Cloud", "Fish", "House"};

// Keys of the same colour and alpha at 0 and 1 make the gradient constant, so a plain colour can
// go where ToolContent expects a gradient.
Gradient OneColour(Color color) {
    Gradient gradient;
    gradient.SetKeys({{color, 0}, {color, 1}}, {{color.a, 0}, {color.a, 1}});
    return gradient;
}

// The number is read back by name, so callers use what LayerMask holds for the name rather than
// the slot they asked for.
int DefineLayer(int slot, const char* name) {
    LayerMask::Define(slot, name);
    return LayerMask::NameToLayer(name);
}

struct Cameras {
    Camera* backdrop;
    Camera* draw;
    Camera* main;
    int cursorLayer;
};

// The backdrop camera clears the screen, the drawing camera (zoomed and panned) shows the
// picture and the drawing, and the main camera, fixed, shows the cursor over both.
Cameras AddCameras() {
    // The line, drip and stamp templates look this layer up by name, so it has to be defined
    // before they are made.
    const int drawingLayer = DefineLayer(8, "MiddleCamera");
    const int cursorLayer = DefineLayer(9, "Cursor");

    auto* middle = GameObject::Create("MiddleCamera");
    middle->transform()->SetPosition({0, 0, -10});
    auto* backdrop = middle->AddComponent<Camera>();
    backdrop->depth = -1;
    // An empty mask: this camera draws no objects and only fills the screen with the colour.
    backdrop->cullingMask = 0;
    backdrop->backgroundColor = kBackdrop;

    auto* drawObject = GameObject::Create("DrawCamera");
    drawObject->transform()->SetPosition({0, 0, -10});
    auto* draw = drawObject->AddComponent<Camera>();
    draw->orthographicSize = kDrawCameraSize;
    draw->clearColor = false;
    // Every layer except two. With the cursor on layer 9, ~(1 << 9) clears that one bit, so the
    // cursor is not drawn a second time, zoomed, by this camera.
    draw->cullingMask = ~(1 << cursorLayer) & ~(1 << LayerMask::NameToLayer("UI"));
    (void)drawingLayer;
    auto* zoom = drawObject->AddComponent<CameraZoom>();
    zoom->targetCamera = draw;
    zoom->cameraScope = {2, kDrawCameraSize};
    auto* drag = drawObject->AddComponent<CameraDrag>();
    drag->targetCamera = draw;

    auto* mainObject = GameObject::Create("MainCamera");
    mainObject->tag = "MainCamera";
    mainObject->transform()->SetPosition({0, 0, -10});
    auto* main = mainObject->AddComponent<Camera>();
    main->orthographicSize = 6.4f;
    main->depth = 1;
    main->clearColor = false;
    // Only the cursor's bit is set, where the drawing camera's mask clears it, so the cursor keeps
    // its size whatever the zoom.
    main->cullingMask = 1 << cursorLayer;
    mainObject->AddComponent<AudioListener>();
    return {backdrop, draw, main, cursorLayer};
}

// The page under the picture: it shows where the book's page ends when zoomed.
void AddPage() {
    auto* page = GameObject::Create("Page");
    auto* renderer = page->AddComponent<SpriteRenderer>();
    renderer->sprite = game_icons::Page();
    renderer->sortingOrder = -30000;
    // Dividing by the sprite's own width makes the page kPictureSide + 0.25 units wide whatever
    // the icon's size, a margin of 0.125 on each side. One factor serves both axes, so a square
    // page needs a square sprite.
    const float side = (kPictureSide + 0.25f) / renderer->sprite->worldSize().x;
    page->transform()->SetLocalScale({side, side, 1});
    page->transform()->SetPosition({0, kPictureLift, 0});
}

// What is drawn past the page's edge is hidden under the backdrop's colour, as the album's
// pages clip it: four wide bands around the page, above every stroke, stamp and fill.
void AddPageSurround() {
    constexpr float kBand = 40;
    // The same side as in AddPage; a change to the margin belongs in both places, or a gap or an
    // overlap appears at the edge.
    const float half = (kPictureSide + 0.25f) / 2;
    // Each band's inner edge falls on the page's edge: the left one is centred at -half - 20 and
    // is 40 wide, so it ends at -half. The length of 80 carries the bands past the corners.
    const struct {
        Vector2 centre, size;
    } bands[] = {{{-half - kBand / 2, 0}, {kBand, 2 * kBand}},
                 {{half + kBand / 2, 0}, {kBand, 2 * kBand}},
                 {{0, half + kBand / 2}, {2 * kBand, kBand}},
                 {{0, -half - kBand / 2}, {2 * kBand, kBand}}};
    for (const auto& band : bands) {
        auto* object = GameObject::Create("PageSurround");
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = game_icons::Page();
        renderer->color = kBackdrop;
        renderer->sortingOrder = 30000;
        const Vector2 sprite = renderer->sprite->worldSize();
        object->transform()->SetLocalScale({band.size.x / sprite.x, band.size.y / sprite.y, 1});
        object->transform()->SetPosition({band.centre.x, band.centre.y + kPictureLift, 0});
    }
}

GameObject* AddCursor(int layer) {
    auto* cursor = GameObject::Create("Cursor");
    // Both objects need this layer, since the main camera draws nothing else and the drawing
    // camera leaves it out. The renderers get no sprite here; BuildGameScene passes the object on
    // to GameManager.
    cursor->layer = layer;
    cursor->transform()->SetLocalScale({0.62f, 0.62f, 1});
    auto* renderer = cursor->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = 2;
    auto* shadow = GameObject::Create("Shadow", cursor->transform());
    shadow->layer = layer;
    // Local units, shrunk by the parent's 0.62: an offset of 0.07 shows as about 0.043. The order
    // of 1 against 2 puts the shadow behind.
    shadow->transform()->SetLocalPosition({0.07f, -0.07f, 0});
    auto* shadowRenderer = shadow->AddComponent<SpriteRenderer>();
    shadowRenderer->color = Color(0, 0, 0, 0.28f);
    shadowRenderer->sortingOrder = 1;
    return cursor;
}

Transform* MakeDripTemplate() {
    auto* drip = GameObject::CreateTemplate("PaintLine", true);
    // Of the three cameras only the drawing one lets this layer through, so a drip zooms and pans
    // with the picture.
    drip->layer = LayerMask::NameToLayer("MiddleCamera");
    auto* renderer = drip->AddComponent<LineRenderer>();
    renderer->numCapVertices = 5;
    // Points are world positions, so the line stays where it was drawn even if its object is moved
    // or parented elsewhere.
    renderer->useWorldSpace = true;
    drip->AddComponent<PaintLine>()->lineRenderer = renderer;
    return drip->transform();
}

Transform* MakeLineTemplate() {
    auto* line = GameObject::CreateTemplate("Line", true);
    line->layer = LayerMask::NameToLayer("MiddleCamera");
    auto* renderer = line->AddComponent<LineRenderer>();
    renderer->numCapVertices = 8;
    renderer->numCornerVertices = 6;
    renderer->useWorldSpace = true;
    auto* stroke = line->AddComponent<Line>();
    stroke->lineRenderer = renderer;
    // Each call also makes a drip template and hangs it on the stroke, so a Line has it whether or
    // not its tool has createPaintLines set.
    stroke->paintLineTemplate = MakeDripTemplate();
    return line->transform();
}

Transform* MakeStampTemplate() {
    auto* stamp = GameObject::CreateTemplate("Stamp");
    stamp->layer = LayerMask::NameToLayer("MiddleCamera");
    stamp->transform()->SetLocalScale({0.85f, 0.85f, 1});
    stamp->AddComponent<SpriteRenderer>();
    return stamp->transform();
}

// A short soft pop for stamps and fills.
std::shared_ptr<AudioClip> PopSound() {
    // The initialiser runs once, on the first call; the stamp and the bucket then share the one
    // clip.
    static const auto clip = [] {
        constexpr int rate = 22050;
        // Integer division: 22050 / 8 gives 2756 samples, an eighth of a second.
        std::vector<float> samples(rate / 8);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            // The phase is pitch times t, so the tone heard falls twice as fast as pitch does: 520
            // - 3600t, from 520 Hz to about 70 at the end. A clip lasting past 0.14 s would take
            // it through zero and up again.
            const float pitch = 520 - 1800 * t;
            samples[i] =
                0.4f * std::exp(-28 * t) * static_cast<float>(std::sin(2 * std::numbers::pi * pitch * t));
        }
        return AudioClip::Create("pop", std::move(samples), 1, rate);
    }();
    return clip;
}

void AddAudioSources() {
    auto* object = GameObject::Create("AudioSources");
    // playOnAwake is off so that neither source sounds on load. Both are in place before
    // AudioSources joins them on the object.
    for (int i = 0; i < 2; ++i) object->AddComponent<AudioSource>()->playOnAwake = false;
    object->AddComponent<AudioSources>();
}

// A tool or content button whose look follows its "RunScale" state.
void AddSelectionLook(GameObject* object, Image* backdrop, GameObject* mark) {
    // backdrop and mark are each optional: contents pass only a mark, tools only a backdrop.
    auto* animator = object->AddComponent<Animator>();
    SelectionLook::AddRunScaleStates(*animator);
    auto* look = object->AddComponent<SelectionLook>();
    look->animator = animator;
    look->backdrop = backdrop;
    look->mark = mark;
}

// picture is the icon shown in the tray, while pattern is the sprite stored in ToolContent and is
// null for all but the pattern brush. The name is both the object's name and its label.
Transform* MakeContentTemplate(const std::string& name, std::shared_ptr<Sprite> picture, Color color,
                               bool applyColor, std::shared_ptr<Sprite> pattern = nullptr) {
    auto* content = GameObject::CreateTemplate(name, true);
    content->transform()->asRect()->sizeDelta = {kTargetSide, kTargetSide};
    auto* image = content->AddComponent<Image>();
    image->sprite = std::move(picture);
    image->preserveAspect = true;
    auto* press = content->AddComponent<Button>();
    press->label = name;
    press->pressSound = "pop";
    content->AddComponent<Shadow>()->effectDistance = {3, -3};
    auto* record = content->AddComponent<ToolContent>();
    record->gradientColor = OneColour(color);
    record->applyColor = applyColor;
    record->sprite = std::move(pattern);
    auto* mark = GameObject::CreateUI("Selected", content->transform());
    At(mark, {0.5f, 0.5f}, {0, 0}, {kTargetSide - 4, kTargetSide - 4});
    // The ring covers the content it belongs to, so it must let presses through to the button
    // underneath.
    AddPanel(mark, kBar, game_icons::Ring())->raycastTarget = false;
    mark->SetActive(false);
    AddSelectionLook(content, nullptr, mark);
    // The ring marks the choice; growing it would crowd its neighbours.
    content->GetComponent<SelectionLook>()->selectedScale = 1;
    return content->transform();
}

struct ToolButton {
    std::string name;
    Tool::ToolFeature feature;
    std::shared_ptr<Sprite> icon;
    std::string label = {};  // what it is called aloud; its name when empty
};

Tool* AddTool(GameObject* row, const ToolButton& button, UIEvents* commands) {
    auto* object = GameObject::CreateUI(button.name, row->transform());
    object->transform()->asRect()->sizeDelta = {kTargetSide, kTargetSide};
    auto* backdrop = AddPanel(object, Color(1, 1, 1, 0.35f), game_icons::RoundedSquare());
    backdrop->preserveAspect = false;
    auto* icon = GameObject::CreateUI("Icon", object->transform());
    // Anchored to all four sides with 10 taken off the size, so the icon keeps 5 clear all round
    // whatever the button measures.
    Place(icon, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
    auto* iconImage = AddPanel(icon, Color::white(), button.icon);
    iconImage->raycastTarget = false;
    auto* tool = object->AddComponent<Tool>();
    tool->toolImage = iconImage;
    tool->feature = button.feature;
    // A Ref can be tested when the press comes, so a tool that is gone is skipped. commands is a
    // plain pointer, so the UIEvents object must live as long as the buttons.
    Ref<Tool> bound = tool;
    auto* press = object->AddComponent<Button>();
    press->label = button.label.empty() ? button.name : button.label;
    press->pressSound = "pop";
    press->onClick.AddListener([commands, bound] {
        if (bound) commands->ToolClickEvent(bound.get());
    });
    AddSelectionLook(object, backdrop, nullptr);
    object->GetComponent<SelectionLook>()->selectedScale = 1;
    return tool;
}

std::shared_ptr<Material> PlainMaterial() { return Material::Create("Sprites/Default"); }

// Gives a tool one content per paint. The pattern brush turns applyColor off and hands over a
// coloured tile, so its colour comes from the sprite; the others pass no tile and have the colour
// applied.
void AddPaintContents(Tool& tool, LineTool kind) {
    for (const auto& paint : Paints()) {
        const bool pattern = kind == LineTool::PatternBrush;
        tool.contents.emplace_back(
            MakeContentTemplate(paint.name, game_icons::LineToolIcon(kind, paint.color), paint.color,
                                !pattern, pattern ? game_icons::PatternTile(paint.color) : nullptr));
    }
    tool.sliderContentsCellSize = {kTargetSide, kTargetSide};
    tool.sliderContentsSpacing = {kTargetGap, kTargetGap};
    tool.cursorRotation = 135;
}

struct LineToolDesign {
    const char* name;
    LineTool kind;
    float thicknessFactor;
    const char* label = "";
};

// A bar along the bottom whose controls sit in a strip that scrolls sideways when they do not
// all fit, leaving room at the right end for one command that stays put. Returns the strip's
// content, a one-row grid of squares.
GameObject* AddStripBar(GameObject* bar, const std::string& stripName, const std::string& listName) {
    auto* strip = GameObject::CreateUI(stripName, bar->transform());
    // With a side of 100 and a gap of 10, say, kEnd is 115. Taking 115 off the width and moving
    // the centre 57.5 left keeps the strip's left edge in place and frees 115 at the right;
    // kBarEnd then centres the command 55 in, from 105 to 5, with 10 between it and the strip.
    constexpr float kEnd = kTargetSide + 1.5f * kTargetGap;  // the fixed command and the gaps around it
    Place(strip, {0, 0}, {1, 1}, {-kEnd / 2, 0}, {-kEnd, 0});
    AddPanel(strip, Color(1, 1, 1, 0.01f));
    auto* grid = AddSideStrip(strip, listName);
    // The gap between rows counts in the landscape layout's columns.
    grid->spacing = {kTargetGap, kTargetGap};
    return grid->gameObject();
}

// Where a bar's fixed command sits: its right end.
constexpr Vector2 kBarEnd{-kTargetGap / 2 - kTargetSide / 2, 0};

// The tool row: three pencils, three brushes (one dripping, one with a pattern), the eraser,
// the stamp, the paint bucket and the hand. Returns the first pencil, selected when the screen opens.
Tool* AddToolRow(GameObject* canvas, UIEvents* commands) {
    // AddPrint later finds this bar by its name, so the two spellings must agree.
    auto* bar = GameObject::CreateUI("ToolBar", canvas->transform());
    // Stretched across the width and standing on the banner strip, since the bottom pivot makes
    // kBannerStrip the height of its lower edge.
    Place(bar, {0, 0}, {1, 0}, {0, kBannerStrip}, {0, kToolRow}, {0.5f, 0});
    AddPanel(bar, kBar);
    auto* row = AddStripBar(bar, "ToolStrip", "Tools");
    // Name, icon kind, thickness factor and, where the name does not read well aloud, a label.
    // Order counts: the first entry is the tool returned.
    const std::vector<LineToolDesign> lines{{"Pencil", LineTool::Pencil, 1},
                                            {"Crayon", LineTool::Crayon, 1.6f},
                                            {"Marker", LineTool::Marker, 2.2f},
                                            {"Brush", LineTool::Brush, 2.8f},
                                            {"DripBrush", LineTool::DripBrush, 2.8f, "Paint brush"},
                                            {"PatternBrush", LineTool::PatternBrush, 3.4f, "Pattern brush"}};
    const Color firstPaint = Paints().front().color;
    Tool* first = nullptr;
    for (const auto& design : lines) {
        Tool* tool = AddTool(row,
                             {design.name, Tool::ToolFeature::Line,
                              game_icons::LineToolIcon(design.kind, firstPaint), design.label},
                             commands);
        tool->drawMaterial = PlainMaterial();
        tool->lineThicknessFactor = design.thicknessFactor;
        // The kind alone sets these switches: DripBrush is the one that makes paint lines, and
        // PatternBrush the one that tiles its texture along the stroke and goes without rounded
        // edges.
        tool->createPaintLines = design.kind == LineTool::DripBrush;
        tool->repeatedTexture = design.kind == LineTool::PatternBrush;
        tool->roundedEdges = design.kind != LineTool::PatternBrush;
        tool->lineTextureMode =
            design.kind == LineTool::PatternBrush ? LineTextureMode::Tile : LineTextureMode::Stretch;
        AddPaintContents(*tool, design.kind);
        if (!first) first = tool;
    }

    Tool* eraser = AddTool(row, {"Eraser", Tool::ToolFeature::Line, game_icons::EraserIcon()}, commands);
    eraser->drawMaterial = PlainMaterial();
    eraser->lineThicknessFactor = 3.4f;
    eraser->paintsPaper = true;
    eraser->useAsCursor = true;
    // No colours of its own: it keeps the colour picked for the other tools.
    eraser->cursorRotation = 0;

    Tool* stamp = AddTool(
        row, {"StampTool", Tool::ToolFeature::Stamp, game_icons::StampIcon(StampPicture::Star), "Stamps"},
        commands);
    // The counter is turned into a StampPicture, so the enum must run from 0 without gaps up to
    // kStampPictureCount.
    for (int i = 0; i < game_icons::kStampPictureCount; ++i) {
        const auto picture = static_cast<StampPicture>(i);
        // applyColor is false, so the stamp keeps the picture's own colours; StampColor still goes
        // along as the content's gradient.
        stamp->contents.emplace_back(MakeContentTemplate(kStampNames[i], game_icons::StampIcon(picture),
                                                         game_icons::StampColor(picture), false));
    }
    stamp->sliderContentsCellSize = {kTargetSide, kTargetSide};
    stamp->sliderContentsSpacing = {kTargetGap, kTargetGap};
    stamp->cursorRotation = 0;
    stamp->audioClip = PopSound();

    Tool* bucket =
        AddTool(row, {"Bucket", Tool::ToolFeature::Fill, game_icons::BucketIcon(firstPaint)}, commands);
    for (const auto& paint : Paints()) {
        bucket->contents.emplace_back(
            MakeContentTemplate(paint.name, game_icons::BucketIcon(paint.color), paint.color, true));
    }
    bucket->sliderContentsCellSize = {kTargetSide, kTargetSide};
    bucket->sliderContentsSpacing = {kTargetGap, kTargetGap};
    bucket->cursorRotation = 0;
    bucket->audioClip = PopSound();

    Tool* hand = AddTool(row, {"Hand", Tool::ToolFeature::Hand, game_icons::HandIcon()}, commands);
    hand->useAsCursor = true;
    hand->cursorRotation = 0;
    return first;
}

Transform* AddContentRow(GameObject* canvas) {
    auto* tray = GameObject::CreateUI("ContentTray", canvas->transform());
    // Directly above the tool bar: its lower edge is the sum of the two heights below it.
    // AddBrushSizePanel finds the tray by name.
    Place(tray, {0, 0}, {1, 0}, {0, kBannerStrip + kToolRow}, {0, kContentRow}, {0.5f, 0});
    AddPanel(tray, kTray);
    // The strip starts empty; its grid becomes GameManager's toolContentsParent, where the chosen
    // tool's contents belong.
    return AddStripBar(tray, "ContentStrip", "ToolContents")->transform();
}

Button* AddCommand(GameObject* parent, const std::string& name, Vector2 position, Color color,
                   const std::string& label, std::function<void()> onClick, std::shared_ptr<Sprite> icon) {
    auto* object = GameObject::CreateUI(name, parent->transform());
    At(object, {0.5f, 1}, position, {kTargetSide, kTargetSide});
    // The caption is empty because the icon stands for it; the label carries the words. onClick
    // may be empty, as it is for the hold commands.
    auto* button = AddButton(object, color, "", std::move(onClick));
    button->label = label;
    auto* background = object->GetComponent<Image>();
    background->sprite = game_icons::RoundedSquare();
    auto* picture = GameObject::CreateUI(name + "Icon", object->transform());
    Place(picture, {0, 0}, {1, 1}, {0, 0}, {-28, -28});
    AddPanel(picture, Color::white(), std::move(icon))->raycastTarget = false;
    return button;
}

// A command bound to a held press: the zoom buttons ease the camera while held.
void AddHoldCommand(GameObject* parent, const std::string& name, Vector2 position, Command icon,
                    const std::string& label, std::function<void()> down, std::function<void()> up) {
    auto* button = AddCommand(parent, name, position, kZoom, label, {}, game_icons::CommandIcon(icon));
    auto* trigger = button->gameObject()->AddComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::PointerDown, std::move(down));
    // up is copied here and moved only on the next line; the other order would leave PointerUp
    // with an empty function. Leaving the button counts as letting go, so the zoom stops when a
    // finger slides off. A pointer that merely passes over also fires it, so up must do no harm
    // without a down before it.
    trigger->AddListener(EventTriggerType::PointerUp, up);
    trigger->AddListener(EventTriggerType::PointerExit, std::move(up));
}

// The command bar's two rows of five, left to right.
Vector2 CommandSlot(int row, int column) {
    // Column 2 is the middle at x = 0, and columns 0 and 4 lie 2 * kRow to either side. Row 0 is
    // centred half a gap and half a button below the top edge, and row 1 one kRow lower.
    return {(static_cast<float>(column) - 2) * kRow,
            -kTargetGap / 2 - kTargetSide / 2 - static_cast<float>(row) * kRow};
}

void AddTopBar(GameObject* canvas, UIEvents* commands, CameraZoom* zoom) {
    auto* bar = GameObject::CreateUI("CommandBar", canvas->transform());
    Place(bar, {0, 1}, {1, 1}, {0, 0}, {0, kTopBar}, {0.5f, 1});
    AddPanel(bar, kBar);
    // Home and Album leave the screen, and these two change the press sound to "whoosh"; the other
    // commands keep the one AddButton gives.
    AddCommand(
        bar, "Main", CommandSlot(0, 0), kButton, "Home", [commands] { commands->Main(); },
        game_icons::CommandIcon(Command::Home))
        ->pressSound = "whoosh";
    AddCommand(
        bar, "LoadAlbumScene", CommandSlot(0, 1), kButton, "Album",
        [commands] { commands->LoadAlbumScene(); }, game_icons::CommandIcon(Command::Album))
        ->pressSound = "whoosh";
    AddCommand(
        bar, "PreviousButtonClickEvent", CommandSlot(0, 2), kButton, "Previous picture",
        [commands] { commands->PreviousButtonClickEvent(); }, game_icons::CommandIcon(Command::Previous));
    AddCommand(
        bar, "NextButtonClickEvent", CommandSlot(0, 3), kButton, "Next picture",
        [commands] { commands->NextButtonClickEvent(); }, game_icons::CommandIcon(Command::Next));
    AddCommand(
        bar, "ShowTrashConfirmDialog", CommandSlot(0, 4), kTrash, "Clear the picture",
        [commands] { commands->ShowTrashConfirmDialog(); }, game_icons::CommandIcon(Command::Trash));

    auto* undo = AddCommand(
        bar, "UndoButton", CommandSlot(1, 0), kUndo, "Undo", [commands] { commands->UndoClickEvent(); },
        game_icons::CommandIcon(Command::Undo));
    // With nothing to undo the button fades into the bar, so it does not pass for a pressed one.
    undo->colors.disabledColor = Color(1, 1, 1, 0.3f);
    AddCommand(
        bar, "RedoClickEvent", CommandSlot(1, 1), kUndo, "Redo", [commands] { commands->RedoClickEvent(); },
        game_icons::CommandIcon(Command::Redo));
    // Holding goes straight to the camera's CameraZoom through a checked reference, while the
    // reset is an ordinary click that passes through UIEvents.
    Ref<CameraZoom> zoomer = zoom;
    AddHoldCommand(
        bar, "OnZoomInPress", CommandSlot(1, 2), Command::ZoomIn, "Zoom in",
        [zoomer] {
            if (zoomer) zoomer->OnZoomInPress();
        },
        [zoomer] {
            if (zoomer) zoomer->OnZoomInPressRelease();
        });
    AddHoldCommand(
        bar, "OnZoomOutPress", CommandSlot(1, 3), Command::ZoomOut, "Zoom out",
        [zoomer] {
            if (zoomer) zoomer->OnZoomOutPress();
        },
        [zoomer] {
            if (zoomer) zoomer->OnZoomOutPressRelease();
        });
    AddCommand(
        bar, "ResetZoom", CommandSlot(1, 4), kZoom, "Whole picture", [commands] { commands->ResetZoom(); },
        game_icons::CommandIcon(Command::ZoomReset));
}

// Which picture of the book this is, in a small tag over the top of the drawing area.
void AddShapeOrder(GameObject* canvas) {
    auto* tag = GameObject::CreateUI("ShapeOrderTag", canvas->transform());
    Place(tag, {0.5f, 1}, {0.5f, 1}, {0, -kTopBar - 6}, {150, 52}, {0.5f, 1});
    // Stretched to the whole tag, so the number ("27/27") stays inside it. The number takes the
    // selected colour, and the tag turns white or dark under it, whichever that colour reads on.
    auto* face = AddPanel(tag, Color::white(), game_icons::RoundedSquare());
    face->preserveAspect = false;
    face->raycastTarget = false;
    auto* order = GameObject::CreateUI("ShapeOrder", tag->transform());
    Stretch(order);
    AddLabel(order, "", 32, kCaptionInk);
}

// The print command at the tool bar's right end.
void AddPrint(GameObject* canvas, UIEvents* commands) {
    // The bar is looked up by name and used at once, so AddToolRow must have run before this.
    auto* bar = canvas->transform()->Find("ToolBar")->gameObject();
    auto* print = GameObject::CreateUI("PrintClickEvent", bar->transform());
    At(print, {1, 0.5f}, kBarEnd, {kTargetSide, kTargetSide});
    auto* button = AddButton(print, kUndo, "", [commands] { commands->PrintClickEvent(); });
    button->label = "Print";
    print->GetComponent<Image>()->sprite = game_icons::RoundedSquare();
    auto* picture = GameObject::CreateUI("PrintClickEventIcon", print->transform());
    Place(picture, {0, 0}, {1, 1}, {0, 0}, {-28, -28});
    AddPanel(picture, Color::white(), game_icons::CommandIcon(Command::Print))->raycastTarget = false;
}

struct BrushSizePanel {
    Button* button;
    RectTransform* banner;
    std::vector<Ref<Image>> images;
    ThicknessSize* initial;
};

// The thickness choices, in a panel the brush-size button (at the colour row's right end) opens
// and closes; it stands above that button.
BrushSizePanel AddBrushSizePanel(GameObject* canvas, UIEvents* commands) {
    // The braces set the pointers to null until the steps below fill them. AddContentRow must have
    // run, because the tray is found by name.
    BrushSizePanel panel{};
    auto* tray = canvas->transform()->Find("ContentTray")->gameObject();
    auto* toggle = GameObject::CreateUI("OpenCloseBrushSizeBanner", tray->transform());
    At(toggle, {1, 0.5f}, kBarEnd, {kTargetSide, kTargetSide});
    // No click action is given here: the button goes to GameManager as brushSizeBtn, together with
    // the banner it opens.
    panel.button = AddButton(toggle, kButton, "");
    panel.button->label = "Line thickness";
    toggle->GetComponent<Image>()->sprite = game_icons::RoundedSquare();
    auto* picture = GameObject::CreateUI("OpenCloseBrushSizeBannerIcon", toggle->transform());
    Place(picture, {0, 0}, {1, 1}, {0, 0}, {-28, -28});
    AddPanel(picture, Color::white(), game_icons::CommandIcon(Command::BrushSize))->raycastTarget = false;

    constexpr int kChoices = 4;
    auto* banner = GameObject::CreateUI("BrushSizeBanner", canvas->transform());
    // Pinned by its lower right corner, 4 units above the content tray. The height holds four
    // squares of kRow each plus half a gap.
    panel.banner = Place(banner, {1, 0}, {1, 0}, {-kTargetGap / 2, kBannerStrip + kToolRow + kContentRow + 4},
                         {kTargetSide + kTargetGap, kChoices * kRow + kTargetGap / 2}, {1, 0});
    AddPanel(banner, kTray, game_icons::RoundedSquare())->preserveAspect = false;
    // values and discs run side by side and need kChoices entries each.
    const float values[] = {0.04f, 0.08f, 0.14f, 0.22f};
    // The disc's share of its square: the line it draws, thin to thick.
    const float discs[] = {0.25f, 0.4f, 0.58f, 0.8f};
    for (int i = 0; i < kChoices; ++i) {
        auto* choice =
            GameObject::CreateUI("ThicknessSizeEvent-" + std::to_string(i + 1), banner->transform());
        // Counted from the bottom: choice 0, the thinnest, is pushed down by 3 * kRow, and choice
        // 3 by nothing, so it sits at the top.
        At(choice, {0.5f, 1},
           {0, -kTargetGap / 2 - kTargetSide / 2 - kRow * static_cast<float>(kChoices - 1 - i)},
           {kTargetSide, kTargetSide});
        auto* image = AddPanel(choice, Color::white(), game_icons::DiscOfShare(discs[i]));
        auto* thickness = choice->AddComponent<ThicknessSize>();
        thickness->value = values[i];
        Ref<ThicknessSize> bound = thickness;
        auto* button = choice->AddComponent<Button>();
        button->label = "Line thickness " + std::to_string(i + 1);
        button->onClick.AddListener([commands, bound] {
            if (bound) commands->ThicknessSizeEvent(bound.get());
        });
        panel.images.emplace_back(image);
        // The second choice, 0.08, is the thickness the screen opens with.
        if (i == 1) panel.initial = thickness;
    }
    return panel;
}

// The transparent area over the picture that takes the pointer for drawing.
void AddDrawArea(GameObject* canvas, UIEvents* commands) {
    auto* area = GameObject::CreateUI("DrawArea", canvas->transform());
    // Fills the canvas less the bars. With a tool row of 100, a content row of 80 and a top bar of
    // 60, the height loses 240 and the centre rises 60: the lower edge goes up by 180 and the
    // upper edge comes down by 60.
    Place(area, {0, 0}, {1, 1}, {0, (kToolRow + kContentRow - kTopBar) / 2},
          {0, -(kToolRow + kContentRow + kTopBar)});
    // Fully transparent but still a raycast target, which is what lets the triggers below receive
    // the pointer.
    AddPanel(area, Color(1, 1, 1, 0));
    auto* trigger = area->AddComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::PointerEnter, [commands] {
        commands->OnPointerEnterDrawArea();
        // Looked up when the event comes, because the GameManager is created after this area; the
        // null case covers a pointer that enters with no manager to find.
        if (auto* manager = FindObjectOfType<GameManager>()) manager->ChangeCursorToCurrentSprite();
    });
    trigger->AddListener(EventTriggerType::PointerExit, [commands] {
        commands->OnPointerExitDrawArea();
        commands->DisableGameManager();
        // A press that began in the area may still be held as the pointer leaves; the arrow then
        // waits, so the tool's cursor stays through the stroke.
        if (!GameManager::clickDownOnDrawArea) commands->ChangeCursorToArrow();
    });
    trigger->AddListener(EventTriggerType::PointerDown, [commands] {
        commands->OnDrawAreaClickDown();
        commands->EnableGameManager();
    });
    trigger->AddListener(EventTriggerType::PointerUp, [commands] { commands->OnDrawAreaClickUp(); });
}

// The white area flashes when the question comes up; the body dims the screen behind the card
// and takes every press while it is shown.
void AddWhiteFlash(GameObject* dialog, ConfirmDialog& confirm) {
    auto* white = GameObject::CreateUI("whiteArea", dialog->transform());
    Stretch(white);
    auto* flash = AddPanel(white, Color(1, 1, 1, 0));
    // The flash stretches over the whole dialog and must not catch presses meant for the answers.
    flash->raycastTarget = false;
    auto* animator = white->AddComponent<Animator>();
    // Idle holds the alpha at 0, and Running fades it from 0.8 at t = 0 to 0 at t = 1 before going
    // back to Idle. The lambdas keep a plain pointer to the image, which lives on the same object
    // as the animator.
    AnimatorState idle{"Idle", 0, false, {}, [flash](float) { flash->color.a = 0; }};
    AnimatorState running{"Running", 0.3f, false, "Idle",
                          [flash](float t) { flash->color.a = 0.8f * (1 - t); }};
    animator->states = {idle, running};
    animator->transitions = {AnimatorTransition{std::string(AnimatorTransition::kAny), "Running",
                                                AnimatorTransition::When::Trigger, "Running", true}};
    confirm.whiteAreaAnimator = animator;
}

void AddTrashDialog(UIEvents* commands) {
    auto* canvas = AddCanvas("TrashConfirmCanvas", 10);
    auto* dialog = GameObject::CreateUI("TrashConfirmDialog", canvas->transform());
    Stretch(dialog);
    auto* confirm = dialog->AddComponent<ConfirmDialog>();
    auto* body = GameObject::CreateUI("TrashConfirmBody", dialog->transform());
    Stretch(body);
    AddPanel(body, Color(0.15f, 0.1f, 0.3f, 0.55f));
    auto* card = GameObject::CreateUI("TrashConfirmCard", body->transform());
    At(card, {0.5f, 0.5f}, {0, 0}, {600, 520});
    AddPanel(card, Color::white(), game_icons::RoundedSquare())->preserveAspect = false;
    // The bin over a page: what "Yes" does, for a child who cannot read the question.
    auto* sign = GameObject::CreateUI("TrashPicture", card->transform());
    At(sign, {0.5f, 1}, {0, -100}, {150, 150});
    AddPanel(sign, Color::white(), game_icons::Page())->raycastTarget = false;
    auto* bin = GameObject::CreateUI("TrashPictureBin", sign->transform());
    Place(bin, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    auto* binImage = AddPanel(bin, kTrash, game_icons::CommandIcon(Command::Trash));
    binImage->raycastTarget = false;
    auto* question = GameObject::CreateUI("TrashQuestion", card->transform());
    At(question, {0.5f, 1}, {0, -225}, {540, 60});
    AddLabel(question, "Clear this picture?", 40, kInk);
    question->AddComponent<SpokenQuestion>();
    // Makes the click handler for one button. Both answers call the same event, and the button
    // passed along is what tells Yes from No.
    auto answer = [commands](GameObject* button) {
        Ref<GameObject> pressed = button;
        return [commands, pressed] { commands->TrashConfirmDialogEvent(pressed.get()); };
    };
    auto* yes = GameObject::CreateUI("YesButton", card->transform());
    At(yes, {0.5f, 0}, {-130, 110}, {180, 160});
    AddPictureButton(yes, kTrashLight, game_icons::CommandIcon(Command::Yes), "Yes", answer(yes));
    auto* no = GameObject::CreateUI("NoButton", card->transform());
    At(no, {0.5f, 0}, {130, 110}, {180, 160});
    AddPictureButton(no, kZoomLight, game_icons::CommandIcon(Command::No), "No", answer(no));
    confirm->content = body;
    AddWhiteFlash(dialog, *confirm);
    // The dialog object stays active so "TrashConfirmDialog" is found; its body starts hidden.
    body->SetActive(false);
}
// The printed picture's answer: the print picture with a tick, over the picture for a moment.
GameObject* AddPrintConfirmation() {
    auto* canvas = AddCanvas("PrintConfirmationCanvas", 9);
    auto* card = GameObject::CreateUI("PrintConfirmation", canvas->transform());
    At(card, {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto* back = AddPanel(card, Color::white(), game_icons::RoundedSquare());
    back->preserveAspect = false;
    // Neither the card, its icon nor the tick takes presses, so the picture underneath can be used
    // while the answer shows.
    back->raycastTarget = false;
    auto* icon = GameObject::CreateUI("PrintConfirmationIcon", card->transform());
    At(icon, {0.5f, 0.5f}, {-30, 20}, {180, 180});
    AddPanel(icon, kUndo, game_icons::CommandIcon(Command::Print))->raycastTarget = false;
    auto* tick = GameObject::CreateUI("PrintConfirmationTick", card->transform());
    At(tick, {0.5f, 0.5f}, {80, -70}, {120, 120});
    AddLabel(tick, "\u2714", 96, kZoom)->raycastTarget = false;
    card->SetActive(false);
    return card;
}
}  // namespace

// Puts the screen together in an order its parts depend on: the cameras define the layers,
// UIEvents exists before the buttons that capture it, the bars exist before the print and
// brush-size parts that find them by name, and GameManager comes last because it is given pieces
// of the others.
void BuildGameScene(const std::filesystem::path& packRoot) {
    AddShapeCatalogue(packRoot);
    const Cameras cameras = AddCameras();
    AddPage();
    AddPageSurround();
    RegisterDrawingPictures();
    Transform* drawingArea = AddKeptCanvases(cameras.draw);
    auto* cursor = AddCursor(cameras.cursorLayer);
    AddAudioSources();

    auto* commandsObject = GameObject::Create("UIEvents");
    auto* commands = commandsObject->AddComponent<UIEvents>();
    // Escape does the same as the Album command in the top bar.
    commandsObject->AddComponent<EscapeEvent>()->escapeEvent.AddListener(
        [commands] { commands->LoadAlbumScene(); });
    auto* print = GameObject::Create("WebPrint")->AddComponent<WebPrint>();

    auto* canvas = AddCanvas("Canvas");
    auto* strip = GameObject::CreateUI("BannerStrip", canvas->transform());
    Place(strip, {0, 0}, {1, 0}, {0, 0}, {0, kBannerStrip}, {0.5f, 0});
    AddPanel(strip, kBar)->raycastTarget = false;
    AddDrawArea(canvas, commands);
    AddCommandColumns(canvas);
    AddTopBar(canvas, commands, cameras.draw->GetComponent<CameraZoom>());
    AddShapeOrder(canvas);
    Transform* contentsParent = AddContentRow(canvas);
    Tool* firstTool = AddToolRow(canvas, commands);
    AddPrint(canvas, commands);
    const auto brushSize = AddBrushSizePanel(canvas, commands);
    AddTrashDialog(commands);
    print->confirmation = AddPrintConfirmation();
    AddParentalGate(packRoot, nullptr);
    AddLandscapeLayout(canvas, {cameras.backdrop, cameras.draw, cameras.main});

    auto* managerObject = GameObject::Create("GameManager");
    // Inactive while its fields are filled, so that the manager does not start with null
    // templates, tools or cameras; SetActive(true) at the end lets it begin.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->cursor = cursor;
    manager->lineTemplate = MakeLineTemplate();
    manager->stampTemplate = MakeStampTemplate();
    manager->drawingArea = drawingArea;
    manager->toolContentsParent = contentsParent;
    manager->arrowSprite = game_icons::ArrowCursor();
    manager->currentTool = firstTool;
    manager->currentThickness = brushSize.initial;
    for (const auto& image : brushSize.images) manager->thicknessSizeImages.push_back(image);
    manager->drawCamera = cameras.draw;
    manager->brushSizeBtn = brushSize.button;
    manager->tfBrushSizeBanner = brushSize.banner;
    managerObject->SetActive(true);
}

// Files the pattern tiles and stamp pictures under a key of tool name and content name. The tool
// names repeat those given in AddToolRow, so a tool renamed there needs the same change here.
// Plain paints carry no sprite in their content and get no entry.
void RegisterDrawingPictures() {
    for (const auto& paint : Paints()) {
        DrawingPictures::Register(DrawingPictures::KeyOf("PatternBrush", paint.name),
                                  game_icons::PatternTile(paint.color));
    }
    for (int i = 0; i < game_icons::kStampPictureCount; ++i) {
        DrawingPictures::Register(DrawingPictures::KeyOf("StampTool", kStampNames[i]),
                                  game_icons::StampIcon(static_cast<StampPicture>(i)));
    }
}
