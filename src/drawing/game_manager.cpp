/*
 * Runs the drawing screen from start to teardown: it moves the cursor, passes presses to the
 * current tool's feature and switches between shapes. The catalogue's lastSelectedShape is the one
 * index behind it all, picking both a shape's object and the drawing contents that go with it.
 * Changing shape means hiding the old pair, storing the new index, then calling LoadCurrentShape,
 * which refreshes the number, its colours and the undo buttons. Update acts on a press only while
 * the static interactable flag is set, and clears that flag on release. Cleaning a shape resets
 * its history, strokes, part colours and sorting orders together, since fills and undo read all of
 * them.
 */
#include "drawing/game_manager.h"

#include <cmath>
#include <string>

#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/drawing_pictures.h"
#include "drawing/history.h"
#include "drawing/picture_keeper.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_canvas.h"
#include "drawing/shapes_manager.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "drawing/ui_events.h"
#include "drawing/web_print.h"
#include "platform/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace engine;

namespace Quillon::Pictura::Logic {

namespace {
ShapesManager* Catalogue() { return ShapesManager::instance.get(); }

// Without a catalogue the count is 0, so every index check fails and the loops over shapes do
// nothing.
int ShapeCount() {
    auto* catalogue = Catalogue();
    return catalogue ? static_cast<int>(catalogue->shapes.size()) : 0;
}

bool IsShapeIndex(int index) { return index >= 0 && index < ShapeCount(); }

// Null for an index out of range, an empty catalogue entry or a shape without a gameTemplate;
// callers test for it.
GameObject* ShapeObject(int index) {
    if (!IsShapeIndex(index)) return nullptr;
    const auto& shape = Catalogue()->shapes[static_cast<std::size_t>(index)];
    return shape ? shape->gameTemplate.get() : nullptr;
}

// Takes the same index as ShapeObject but checks it against its own list, whose length need not
// match the catalogue's.
DrawingContents* ContentsOf(int index) {
    if (index < 0 || index >= static_cast<int>(Area::shapesDrawingContents.size())) return nullptr;
    return Area::shapesDrawingContents[static_cast<std::size_t>(index)].get();
}

Transform* PartsOf(GameObject* shape) { return shape ? shape->transform()->Find("Parts") : nullptr; }

SpriteRenderer* CursorShadow(GameObject* cursor) {
    auto* shadow = cursor->transform()->Find("Shadow");
    return shadow ? shadow->GetComponent<SpriteRenderer>() : nullptr;
}

// Either half may be missing; the other is still switched.
void ShowShapeAndContents(int index, bool shown) {
    if (auto* shape = ShapeObject(index)) shape->SetActive(shown);
    if (auto* contents = ContentsOf(index)) contents->gameObject()->SetActive(shown);
}

}  // namespace

void GameManager::Awake() {
    Instance = this;
    uiEvents = FindObjectOfType<UIEvents>();
    // The banner code in game_manager_tools.cpp schedules and cancels this operation by its name,
    // so the string must stay the same in both places.
    RegisterOperation("CloseBrushSizeBanner", [this] {
        if (tfBrushSizeBanner) tfBrushSizeBanner->gameObject()->SetActive(false);
    });
    InstantiateDrawingContents();
}

void GameManager::InstantiateDrawingContents() { BuildDrawingContents(drawingArea.get()); }

void GameManager::Start() {
    tools.clear();
    for (auto* tool : FindObjectsOfType<Tool>()) tools.emplace_back(tool);
    if (cursor) {
        cursorDefaultSize = cursor->transform()->localScale();
        // A pressed cursor shrinks: a scale of 1.2 becomes 1.0. Both sizes are taken once here, so
        // repeated presses cannot shrink it further.
        cursorClickSize = {cursorDefaultSize.x / 1.2f, cursorDefaultSize.y / 1.2f,
                           cursorDefaultSize.z / 1.2f};
    }
    // These flags are static and can still hold values from an earlier visit to the screen.
    interactable = false;
    clickDownOnDrawArea = false;
    if (tfBrushSizeBanner) tfBrushSizeBanner->gameObject()->SetActive(false);
    if (brushSizeBtn) brushSizeBtn->onClick.AddListener([this] { OpenCloseBrushSizeBanner(); });
    ChangeCursorToArrow();
    if (currentTool) {
        // The content index is shared by the tools, so it is brought into the current tool's range
        // before the icons are picked with it.
        ClampSelectedContentIndex();
        currentTool->EnableSelection();
        ShowContentIconsAt(Tool::selectedContentIndex);
    }
    // The order matters from here on: InstantiateToolsContents replaces the tools' entries with
    // copies, LoadCurrentToolContents selects one of those copies, and LoadCurrentShape colours
    // the shape number from that selection.
    RegisterToolPictures();
    InstantiateToolsContents();
    LoadCurrentToolContents();
    LoadCurrentShape();
}

void GameManager::RegisterToolPictures() {
    for (const auto& tool : tools) {
        if (!tool) continue;
        for (const auto& entry : tool->contents) {
            auto* content = entry ? entry->GetComponent<ToolContent>() : nullptr;
            if (!content) continue;
            // The content's own sprite wins; the button's Image is the fallback. With neither, no
            // key is registered.
            auto picture = content->sprite;
            if (!picture) {
                if (auto* image = content->GetComponent<Image>()) picture = image->sprite;
            }
            if (picture)
                DrawingPictures::Register(
                    DrawingPictures::KeyOf(tool->gameObject()->name, entry->gameObject()->name), picture);
        }
    }
}

void GameManager::Update() {
    // The cursor follows the pointer even while drawing is not accepted, so this stays above the
    // early return.
    if (cursor) {
        const Vector3 pointer = GetCurrentPlatformClickPosition(Camera::main());
        cursor->transform()->SetPosition({pointer.x, pointer.y, 0});
    }
    if (!interactable || WebPrint::isRunning || !currentTool) return;
    if (!Input::isMobilePlatform()) {
        if (Input::GetKeyDown(KeyCode::RightArrow)) {
            NextShape();
        } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
            PreviousShape();
        }
    }
    // Each stroke, stamp or fill needs a fresh acceptance by the drawing area's bindings.
    if (Input::GetMouseButtonUp(0)) interactable = false;
    // The flag was tested before it was cleared, so the frame of the release still gets here and
    // the feature can finish its stroke or restore the cursor.
    switch (currentTool->feature) {
        case Tool::ToolFeature::Line:
            UseLineFeature();
            break;
        case Tool::ToolFeature::Fill:
            UseFillFeature();
            break;
        case Tool::ToolFeature::Stamp:
            UseStampFeature();
            break;
        case Tool::ToolFeature::Hand:
            break;
    }
}

void GameManager::OnDestroy() {
    // Leaving the screen changes the picture on it: what was drawn is written down at once.
    if (PictureKeeper::instance) PictureKeeper::instance->WriteChanged();
    if (ShapesCanvas::shapeOrder) ShapesCanvas::shapeOrder->gameObject()->SetActive(false);
    // Every shape is hidden, not just the current one, because LoadCurrentShape only switches one
    // on and expects the rest to be off.
    for (int i = 0; i < ShapeCount(); ++i) {
        if (auto* shape = ShapeObject(i)) shape->SetActive(false);
    }
    for (const auto& contents : Area::shapesDrawingContents) {
        if (contents) contents->gameObject()->SetActive(false);
    }
}

// World position of the first touch or the mouse, flattened to z 0. With no touch on a mobile
// platform it converts screen position zero; without a camera it returns the world origin.
Vector3 GameManager::GetCurrentPlatformClickPosition(const Camera* camera) const {
    Vector3 screen = Vector3::zero();
    if (Input::isMobilePlatform()) {
        if (Input::touchCount() > 0) screen = Input::GetTouch(0).position;
    } else {
        screen = Input::mousePosition();
    }
    if (!camera) return Vector3::zero();
    Vector3 world = camera->ScreenToWorldPoint(screen);
    world.z = 0;
    return world;
}

// Wraps past the end: with 5 shapes, index 4 gives 5, which becomes 0. The old shape is hidden
// before the index changes, because afterwards nothing records which one was showing.
void GameManager::NextShape() {
    const int count = ShapeCount();
    if (count == 0) return;
    auto* catalogue = Catalogue();
    ShowShapeAndContents(catalogue->lastSelectedShape, false);
    const int next = catalogue->lastSelectedShape + 1;
    catalogue->lastSelectedShape = next >= count || next < 0 ? 0 : next;
    LoadCurrentShape();
}

void GameManager::PreviousShape() {
    const int count = ShapeCount();
    if (count == 0) return;
    auto* catalogue = Catalogue();
    ShowShapeAndContents(catalogue->lastSelectedShape, false);
    const int previous = catalogue->lastSelectedShape - 1;
    // Wraps the other way: with 5 shapes, index 0 gives -1, which becomes 4. A stored index beyond
    // the list also lands on the last shape.
    catalogue->lastSelectedShape = previous < 0 || previous >= count ? count - 1 : previous;
    LoadCurrentShape();
}

void GameManager::LoadCurrentShape() {
    auto* catalogue = Catalogue();
    if (!catalogue || !IsShapeIndex(catalogue->lastSelectedShape)) return;
    // The drawing screen shows one picture: the others need not stay decoded.
    catalogue->KeepPicturesOf(catalogue->lastSelectedShape, catalogue->lastSelectedShape);
    SetShapeOrder();
    SetShapeOrderColor();
    ShowShapeAndContents(catalogue->lastSelectedShape, true);
    // Each shape's contents carry their own History, so the undo and redo buttons must be
    // refreshed for the one now showing.
    if (auto* contents = ContentsOf(catalogue->lastSelectedShape)) {
        if (auto* history = contents->GetComponent<History>()) history->CheckUnDoRedoButtonsStatus();
    }
}

void GameManager::SetCursorClickSize() {
    if (cursor) cursor->transform()->SetLocalScale(cursorClickSize);
}

void GameManager::SetCursorDefaultSize() {
    if (cursor) cursor->transform()->SetLocalScale(cursorDefaultSize);
}

// Only the z angle is replaced here, while ChangeCursorToCurrentSprite sets all three, with x and
// y at 0.
void GameManager::ChangeCursorToArrow() {
    if (!cursor) return;
    if (auto* renderer = cursor->GetComponent<SpriteRenderer>()) renderer->sprite = arrowSprite;
    if (auto* shadow = CursorShadow(cursor.get())) shadow->sprite = arrowSprite;
    const Vector3 euler = cursor->transform()->localEulerAngles();
    cursor->transform()->SetLocalEulerAngles({euler.x, euler.y, 300});
}

void GameManager::ChangeCursorToCurrentSprite() {
    if (!cursor || !currentTool) return;
    if (auto* renderer = cursor->GetComponent<SpriteRenderer>()) renderer->sprite = currentCursorSprite;
    if (auto* shadow = CursorShadow(cursor.get())) shadow->sprite = currentCursorSprite;
    cursor->transform()->SetLocalEulerAngles({0, 0, currentTool->cursorRotation});
}

// Changes the cursor's own picture but neither its shadow nor currentCursorSprite, so the next
// ChangeCursorToCurrentSprite replaces it.
void GameManager::SetCursorSprite(std::shared_ptr<Sprite> sprite) {
    if (!cursor) return;
    if (auto* renderer = cursor->GetComponent<SpriteRenderer>()) renderer->sprite = std::move(sprite);
}

void GameManager::SetShapeOrder() {
    auto* catalogue = Catalogue();
    if (!catalogue || !ShapesCanvas::shapeOrder) return;
    // The index counts from 0 and the label from 1: index 0 of 12 shapes reads "1/12".
    ShapesCanvas::shapeOrder->text =
        std::to_string(catalogue->lastSelectedShape + 1) + "/" + std::to_string(catalogue->shapes.size());
}

namespace {
// Undoes the sRGB curve for a channel from 0 to 1, as luminance must be summed from linear light:
// 0.5 becomes about 0.214.
double Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black 0. Alpha plays no part.
double Luminance(const Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
}  // namespace

// The number takes the selected colour, which may be anything from white to black, so the tag
// under it turns white or dark ink, whichever stands further from that colour: one of the two
// always gives it more than 4.5:1.
void GameManager::SetShapeOrderColor() {
    if (!ShapesCanvas::shapeOrder || !currentToolContent) return;
    const Color ink = currentToolContent->FirstColor();
    ShapesCanvas::shapeOrder->color = ink;
    // The tag is the text's parent; if that has no Image, only the number is coloured.
    Transform* tag = ShapesCanvas::shapeOrder->transform()->parent();
    auto* face = tag ? tag->gameObject()->GetComponent<Image>() : nullptr;
    if (!face) return;
    const Color dark = Color::FromBytes(40, 36, 80);
    const double l = Luminance(ink);
    // Contrast ratios of the ink against each background. Pure red has a luminance of 0.2126,
    // giving about 4.0 on white and 3.6 on dark, so the tag turns white; pure yellow gives about
    // 1.1 and 13.4, so it turns dark. For ink darker than the dark colour onDark falls below 1,
    // and white wins.
    const double onWhite = 1.05 / (l + 0.05), onDark = (l + 0.05) / (Luminance(dark) + 0.05);
    face->color = onWhite >= onDark ? Color::white() : dark;
}

void GameManager::CleanCurrentShapeScreen() {
    auto* catalogue = Catalogue();
    if (!catalogue) return;
    CleanShape(catalogue->lastSelectedShape);
}

void GameManager::CleanShapes() {
    for (int i = 0; i < ShapeCount(); ++i) CleanShape(i);
}

// Works for any shape, showing or not. Without drawing contents nothing is reset, not even the
// part colours.
void GameManager::CleanShape(int index) {
    auto* contents = ContentsOf(index);
    if (!contents) return;
    // The undo steps refer to the strokes and stamps destroyed below and to fills that are about
    // to be wiped, so they are dropped as well.
    if (auto* history = contents->GetComponent<History>()) history->CleanPool();
    Transform* holder = contents->transform();
    // Counts down so that a child leaving the holder cannot shift the ones still to be visited.
    for (int i = holder->childCount() - 1; i >= 0; --i) Object::Destroy(holder->GetChild(i)->gameObject());
    if (Transform* parts = PartsOf(ShapeObject(index))) {
        for (int i = 0; i < parts->childCount(); ++i) {
            GameObject* partObject = parts->GetChild(i)->gameObject();
            auto* part = partObject->GetComponent<ShapePart>();
            auto* renderer = partObject->GetComponent<SpriteRenderer>();
            if (!part || !renderer) continue;
            renderer->color = Color::white();
            // The contents keep each part's colour and order under the part's name, as the fill
            // feature writes them; they must change together with the renderer.
            contents->shapePartsColors[partObject->name] = Color::white();
            part->ApplyInitialSortingOrder();
            // The fill feature compares targetColor with the new colour to skip a repeat, and
            // strokes that paint the paper take their colour from it.
            part->targetColor = Color::white();
            contents->shapePartsSortingOrder[partObject->name] = part->initialSortingOrder;
        }
    }
    // Fills are placed at currentSortingOrder + 1, so with the strokes gone the count starts again
    // from 0.
    contents->currentSortingOrder = 0;
    contents->lastPartSortingOrder = 0;
}

namespace {
// Statics outlive a single GameManager, so they are handed over for resetting here, together with
// the drawing contents and the picture map that this screen fills or uses.
const engine::StaticReset gameManagerStatics = engine::ResetToInitial(
    GameManager::Instance, GameManager::uiEvents, GameManager::interactable, GameManager::pointerInDrawArea,
    GameManager::clickDownOnDrawArea, Area::shapesDrawingContents, DrawingPictures::byKey);
}  // namespace

}  // namespace Quillon::Pictura::Logic
