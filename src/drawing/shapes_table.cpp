/*
 * Builds the album's pages from ShapesManager's catalogue and opens a picture when a thumbnail or
 * the draw button is pressed. Start fills the static `shapes` list and then sets the slider to the
 * remembered page, so ShapesManager has to exist before it runs. Both kinds of press end in
 * OpenShape, which hands the thumbnail to UIEvents; a thumbnail's press goes through the ad gate
 * first. A page change arrives as the OnChangeGroup message, which stores the page and limits the
 * decoded pictures to those near it.
 */
#include "drawing/shapes_table.h"

#include <algorithm>
#include <functional>
#include <string>

#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/group.h"
#include "drawing/pointer.h"
#include "drawing/scroll_slider.h"
#include "drawing/shapes_manager.h"
#include "drawing/table_shape.h"
#include "drawing/table_shape_preview.h"
#include "drawing/ui_events.h"
#include "frame/ad_gate.h"
#include "platform/screen.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

namespace {

// A null thumbnail is let through, since AlbumShapeEvent returns early on it.
void OpenShape(const Ref<TableShape>& thumbnail) {
    if (auto* events = FindObjectOfType<UIEvents>()) events->AlbumShapeEvent(thumbnail);
}

// Zeroes the offsets only, so the rect lands on its anchors: it fills the parent when they already
// span it, as StretchOver arranges first.
void FillParent(Transform* transform) {
    auto* rect = transform ? transform->asRect() : nullptr;
    if (!rect) return;
    rect->SetOffsetMin(Vector2::zero());
    rect->SetOffsetMax(Vector2::zero());
}

// Anchors at the parent's corners with zero offsets give the rect the parent's size, and `scale`
// then sizes it. The preview and the outline copy must get the same scale, or the fills would slip
// from under their lines.
void StretchOver(Transform* transform, float scale) {
    transform->SetLocalScale({scale, scale, 0});
    if (auto* rect = transform->asRect()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
    }
    FillParent(transform);
}

// Null when the index is outside Area's list or its slot is empty; the preview then has no strokes
// to show for the shape.
GameObject* DrawingContentsOf(int shapeIndex) {
    const auto& contents = Area::shapesDrawingContents;
    if (shapeIndex < 0 || shapeIndex >= static_cast<int>(contents.size())) return nullptr;
    const auto& entry = contents[static_cast<std::size_t>(shapeIndex)];
    return entry ? entry->gameObject() : nullptr;
}

// The fills and strokes of shape `shapeIndex`, under the outline copy that comes next in `content`.
void AddPreview(Transform* content, GameObject* shape, int shapeIndex, Image* outline, float scale) {
    auto* holder = GameObject::CreateUI("Drawing", content);
    StretchOver(holder->transform(), scale);
    auto* preview = holder->AddComponent<TableShapePreview>();
    preview->shape = shape;
    preview->drawing = DrawingContentsOf(shapeIndex);
    preview->outline = outline;
}

}  // namespace

void ShapesTable::Awake() {
    // The page number travels as std::any. The pointer form of any_cast gives null for another
    // type instead of throwing, so such a message is ignored.
    RegisterMessage("OnChangeGroup", [this](const std::any& argument) {
        if (const int* page = std::any_cast<int>(&argument)) OnChangeGroup(*page);
    });
}

void ShapesTable::Start() {
    // The list is static and outlives this component, so thumbnails of an earlier visit must go
    // even when CreateShapes returns early.
    shapes.clear();
    CreateShapes();
    BindDrawButton();
    auto* slider = FindObjectOfType<ScrollSlider>();
    if (slider && saveLastSelectedGroup && ShapesManager::instance) slider->currentGroupIndex = StoredPage();
}

// Rounds up, so a partly filled last page counts: 25 shapes at 12 per page give (25 + 11) / 12 =
// 3.
int ShapesTable::PageCount() const {
    if (!ShapesManager::instance || shapesPerGroup <= 0) return 0;
    const int count = static_cast<int>(ShapesManager::instance->shapes.size());
    return (count + shapesPerGroup - 1) / shapesPerGroup;
}

int ShapesTable::StoredPage() const {
    const int pages = PageCount();
    // Without this return the clamp below would get an upper bound of -1, under its lower one,
    // which std::clamp does not allow.
    if (pages == 0) return 0;
    return std::clamp(ShapesManager::instance->lastSelectedShape, 0, pages - 1);
}

void ShapesTable::BindDrawButton() {
    if (!btnDraw) return;
    // An id of 0 means nothing is bound yet. Removing the earlier listener keeps a second call
    // from making one press open the picture twice.
    if (drawListener_ != 0) btnDraw->onClick.RemoveListener(drawListener_);
    const Ref<ShapesTable> self(this);
    drawListener_ = btnDraw->onClick.AddListener([self] {
        if (self) self->OpenCurrentPage();
    });
}

// Opens the first shape of the page: page 2 at 12 per page gives index 24. The same index reads
// both `shapes` and the catalogue, so the two must stay in the same order with one thumbnail per
// entry.
void ShapesTable::OpenCurrentPage() const {
    if (!ShapesManager::instance || shapesPerGroup <= 0) return;
    const auto* slider = FindObjectOfType<ScrollSlider>();
    const int page = slider ? slider->currentGroupIndex : StoredPage();
    const long first = static_cast<long>(page) * shapesPerGroup;
    if (page < 0 || first >= static_cast<long>(shapes.size())) return;
    const auto& entry = ShapesManager::instance->shapes[static_cast<std::size_t>(first)];
    // A page whose first entry has no picture opens nothing, even if later ones have.
    if (!entry || !entry->gameTemplate) return;
    OpenShape(shapes[static_cast<std::size_t>(first)]);
}

void ShapesTable::Update() {
    if (!lastShape || !shapeBright) return;
    const Vector3 target = lastShape->position();
    if (Mathf::Approximately(target.magnitude(), shapeBright->position().magnitude())) return;
    shapeBright->SetPosition(target);
}

// Walks the catalogue in order and begins a page whenever the index is a multiple of
// shapesPerGroup. At 12 per page, index 12 begins page 1 and its thumbnail gets ID 13.
void ShapesTable::CreateShapes() {
    if (!ShapesManager::instance) return;
    // The page arithmetic below divides by this value, so zero must not get through.
    if (shapesPerGroup <= 0) {
        Debug::LogError("ShapesTable: shapesPerGroup must be at least 1, it is " +
                        std::to_string(shapesPerGroup));
        return;
    }
    shapes.clear();
    // The pages are laid out on the stage, which keeps its shape whatever the window's.
    const Rect stage = Screen::stageRect();
    // On a stage of 1600 by 900 the default 0.5 becomes about 0.89.
    const float ratio = contentScaleRatio * (stage.width / stage.height);
    const auto& catalogue = ShapesManager::instance->shapes;
    GameObject* page = nullptr;
    for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
        if (i % shapesPerGroup == 0) {
            page = Group::CreateGroup(shapesGroupTemplate, groupsParent, i / shapesPerGroup, columnsPerGroup);
            if (page && !EnableGroupGridLayout) {
                if (auto* grid = page->GetComponent<GridLayoutGroup>()) grid->SetEnabled(false);
            }
            if (createGroupsPointers)
                Pointer::CreatePointer(i / shapesPerGroup, page, pointerTemplate, pointersParent);
        }
        if (!shapeTemplate) continue;
        const int id = i + 1;
        auto* thumbnail = Instantiate(shapeTemplate.get(), Vector3::zero(), Quaternion::identity());
        if (!thumbnail) continue;
        if (page) thumbnail->SetParent(page->transform(), true);
        auto* tableShape = thumbnail->GetComponent<TableShape>();
        if (tableShape) tableShape->ID = id;
        thumbnail->gameObject()->name = "Shape-" + std::to_string(id);
        // Scale and offsets count relative to the parent, so they are set after the thumbnail has
        // joined its page.
        thumbnail->SetLocalScale(Vector3::one());
        FillParent(thumbnail);

        // `copy` stays null for a null entry, an entry without a template and a failed
        // instantiation; the steps below treat all three alike.
        const auto& entry = catalogue[static_cast<std::size_t>(i)];
        GameObject* copy = nullptr;
        if (entry && entry->gameTemplate) {
            auto* made =
                Instantiate(entry->gameTemplate->transform(), Vector3::zero(), Quaternion::identity());
            copy = made ? made->gameObject() : nullptr;
        }
        Transform* content = thumbnail->Find("Content");
        if (copy) {
            // OpenShape finds UIEvents by type, so one left on a copy could be picked instead of
            // the scene's own.
            copy->RemoveComponent<EventTrigger>();
            copy->RemoveComponent<UIEvents>();
            // The copy keeps the outline only; the preview below it shows the fills and strokes.
            if (Transform* parts = copy->transform()->Find("Parts")) {
                // Hidden first, so the parts do not show should the object last beyond this call.
                parts->gameObject()->SetActive(false);
                Destroy(parts->gameObject());
            }
            auto* image = copy->GetComponent<Image>();
            if (image) {
                image->SetEnabled(true);
                // A thumbnail's cell need not have the picture's proportions; the picture keeps them.
                image->preserveAspect = true;
            }
            // The preview reads the catalogue's own object, not the copy, whose parts have just
            // been removed.
            if (content) AddPreview(content, entry->gameTemplate, i, image, ratio);
            // Joins `content` after the preview's holder, so the outline is drawn over the fills.
            copy->transform()->SetParent(content);
            StretchOver(copy->transform(), ratio);
        }

        // Null when the template has no TableShape; a press then ends at AlbumShapeEvent's null
        // check.
        const Ref<TableShape> self(tableShape);
        auto* button = thumbnail->GetComponent<Button>();
        // A catalogue entry without a picture keeps its place in the book but opens nothing.
        if (button && !copy) button->interactable = false;
        if (button && copy) {
            // Made once per thumbnail and handed to the gate on every press.
            const std::function<void()> open = [self] { OpenShape(self); };
            button->onClick.AddListener([open] { PassAdGate(open, "draw_select"); });
        }
        // The source may be the hidden live shape, so the copy is switched on explicitly, once it
        // has been stripped and placed.
        if (copy) copy->SetActive(true);
        if (tableShape) shapes.emplace_back(tableShape);
    }
    Debug::Log(catalogue.empty() ? "There are no Shapes found" : "New shapes have been created");
}

void ShapesTable::OnChangeGroup(int currentGroup) {
    if (!ShapesManager::instance) return;
    // Here the shared index holds a page number, which StoredPage reads back when the album is
    // next built.
    if (saveLastSelectedGroup) ShapesManager::instance->lastSelectedShape = currentGroup;
    // The pager shows this page and its neighbours (the others it turns off): only their pictures
    // stay decoded.
    if (shapesPerGroup > 0) {
        // Page 3 at 12 per page keeps shapes 24 to 59, which are pages 2 to 4. On page 0 the range
        // begins at -12, so bounds outside the catalogue do reach KeepPicturesOf.
        ShapesManager::instance->KeepPicturesOf((currentGroup - 1) * shapesPerGroup,
                                                (currentGroup + 2) * shapesPerGroup - 1);
    }
}

namespace {
const engine::StaticReset shapesTableStatics = engine::ResetToInitial(ShapesTable::shapes);
}  // namespace

}  // namespace Quillon::Pictura::Logic
