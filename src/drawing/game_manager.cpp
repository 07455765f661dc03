#include "drawing/game_manager.h"

#include <string>

#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/history.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_canvas.h"
#include "drawing/shapes_manager.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "drawing/ui_events.h"
#include "drawing/web_print.h"
#include "platform/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

using namespace engine;

namespace Quillon::Pictura::Logic {

namespace {
ShapesManager* Catalogue() { return ShapesManager::instance.get(); }

int ShapeCount() {
    auto* catalogue = Catalogue();
    return catalogue ? static_cast<int>(catalogue->shapes.size()) : 0;
}

bool IsShapeIndex(int index) { return index >= 0 && index < ShapeCount(); }

GameObject* ShapeObject(int index) {
    if (!IsShapeIndex(index)) return nullptr;
    const auto& shape = Catalogue()->shapes[static_cast<std::size_t>(index)];
    return shape ? shape->gameTemplate.get() : nullptr;
}

DrawingContents* ContentsOf(int index) {
    if (index < 0 || index >= static_cast<int>(Area::shapesDrawingContents.size())) return nullptr;
    return Area::shapesDrawingContents[static_cast<std::size_t>(index)].get();
}

Transform* PartsOf(GameObject* shape) { return shape ? shape->transform()->Find("Parts") : nullptr; }

SpriteRenderer* CursorShadow(GameObject* cursor) {
    auto* shadow = cursor->transform()->Find("Shadow");
    return shadow ? shadow->GetComponent<SpriteRenderer>() : nullptr;
}

void ShowShapeAndContents(int index, bool shown) {
    if (auto* shape = ShapeObject(index)) shape->SetActive(shown);
    if (auto* contents = ContentsOf(index)) contents->gameObject()->SetActive(shown);
}

// Records every part's colour and sorting order. Part names key the tables, so a second part
// of the same name is reported and left out rather than ending the build half-way.
void RecordParts(GameObject* shape, DrawingContents& contents) {
    Transform* parts = PartsOf(shape);
    if (!parts) return;
    for (int i = 0; i < parts->childCount(); ++i) {
        GameObject* part = parts->GetChild(i)->gameObject();
        auto* renderer = part->GetComponent<SpriteRenderer>();
        if (!part->GetComponent<ShapePart>() || !renderer) continue;
        if (contents.shapePartsColors.contains(part->name)) {
            Debug::LogError("Shape '" + shape->name + "' has more than one part named '" + part->name + "'");
            continue;
        }
        contents.shapePartsColors.emplace(part->name, renderer->color);
        contents.shapePartsSortingOrder.emplace(part->name, renderer->sortingOrder);
    }
}
}  // namespace

void GameManager::Awake() {
    Instance = this;
    uiEvents = FindObjectOfType<UIEvents>();
    RegisterOperation("CloseBrushSizeBanner", [this] {
        if (tfBrushSizeBanner) tfBrushSizeBanner->gameObject()->SetActive(false);
    });
    InstantiateDrawingContents();
}

void GameManager::InstantiateDrawingContents() {
    if (!Area::shapesDrawingContents.empty()) return;
    auto* catalogue = Catalogue();
    if (!catalogue) return;
    for (const auto& shape : catalogue->shapes) {
        // A shape without a picture keeps its place in the list, so shape i stays with contents i.
        if (!shape || !shape->gameTemplate) {
            Area::shapesDrawingContents.emplace_back(nullptr);
            continue;
        }
        GameObject* shapeObject = shape->gameTemplate.get();
        auto* object = GameObject::CreateUI(shapeObject->name + " Contents", drawingArea.get());
        object->SetActive(false);
        object->layer = LayerMask::NameToLayer("MiddleCamera");
        auto* contents = object->AddComponent<DrawingContents>();
        object->AddComponent<History>();
        object->transform()->SetPosition(Vector3::zero());
        object->transform()->asRect()->SetAnchoredPosition3D(Vector3::zero());
        object->transform()->SetLocalScale(Vector3::one());
        RecordParts(shapeObject, *contents);
        Area::shapesDrawingContents.emplace_back(contents);
    }
}

void GameManager::Start() {
    tools.clear();
    for (auto* tool : FindObjectsOfType<Tool>()) tools.emplace_back(tool);
    if (cursor) {
        cursorDefaultSize = cursor->transform()->localScale();
        cursorClickSize = {cursorDefaultSize.x / 1.2f, cursorDefaultSize.y / 1.2f,
                           cursorDefaultSize.z / 1.2f};
    }
    interactable = false;
    clickDownOnDrawArea = false;
    if (tfBrushSizeBanner) tfBrushSizeBanner->gameObject()->SetActive(false);
    if (brushSizeBtn) brushSizeBtn->onClick.AddListener([this] { OpenCloseBrushSizeBanner(); });
    ChangeCursorToArrow();
    if (currentTool) {
        ClampSelectedContentIndex();
        currentTool->EnableSelection();
        ShowContentIconsAt(Tool::selectedContentIndex);
    }
    InstantiateToolsContents();
    LoadCurrentToolContents();
    LoadCurrentShape();
}

void GameManager::Update() {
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
    if (ShapesCanvas::shapeOrder) ShapesCanvas::shapeOrder->gameObject()->SetActive(false);
    for (int i = 0; i < ShapeCount(); ++i) {
        if (auto* shape = ShapeObject(i)) shape->SetActive(false);
    }
    for (const auto& contents : Area::shapesDrawingContents) {
        if (contents) contents->gameObject()->SetActive(false);
    }
}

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
    catalogue->lastSelectedShape = previous < 0 || previous >= count ? count - 1 : previous;
    LoadCurrentShape();
}

void GameManager::LoadCurrentShape() {
    auto* catalogue = Catalogue();
    if (!catalogue || !IsShapeIndex(catalogue->lastSelectedShape)) return;
    SetShapeOrder();
    SetShapeOrderColor();
    ShowShapeAndContents(catalogue->lastSelectedShape, true);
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

void GameManager::SetCursorSprite(std::shared_ptr<Sprite> sprite) {
    if (!cursor) return;
    if (auto* renderer = cursor->GetComponent<SpriteRenderer>()) renderer->sprite = std::move(sprite);
}

void GameManager::SetShapeOrder() {
    auto* catalogue = Catalogue();
    if (!catalogue || !ShapesCanvas::shapeOrder) return;
    ShapesCanvas::shapeOrder->text =
        std::to_string(catalogue->lastSelectedShape + 1) + "/" + std::to_string(catalogue->shapes.size());
}

void GameManager::SetShapeOrderColor() {
    if (!ShapesCanvas::shapeOrder || !currentToolContent) return;
    ShapesCanvas::shapeOrder->color = currentToolContent->FirstColor();
}

void GameManager::CleanCurrentShapeScreen() {
    auto* catalogue = Catalogue();
    if (!catalogue) return;
    CleanShape(catalogue->lastSelectedShape);
}

void GameManager::CleanShapes() {
    for (int i = 0; i < ShapeCount(); ++i) CleanShape(i);
}

void GameManager::CleanShape(int index) {
    auto* contents = ContentsOf(index);
    if (!contents) return;
    if (auto* history = contents->GetComponent<History>()) history->CleanPool();
    Transform* holder = contents->transform();
    for (int i = holder->childCount() - 1; i >= 0; --i) Object::Destroy(holder->GetChild(i)->gameObject());
    if (Transform* parts = PartsOf(ShapeObject(index))) {
        for (int i = 0; i < parts->childCount(); ++i) {
            GameObject* partObject = parts->GetChild(i)->gameObject();
            auto* part = partObject->GetComponent<ShapePart>();
            auto* renderer = partObject->GetComponent<SpriteRenderer>();
            if (!part || !renderer) continue;
            renderer->color = Color::white();
            contents->shapePartsColors[partObject->name] = Color::white();
            part->ApplyInitialSortingOrder();
            part->targetColor = Color::white();
            contents->shapePartsSortingOrder[partObject->name] = part->initialSortingOrder;
        }
    }
    contents->currentSortingOrder = 0;
    contents->lastPartSortingOrder = 0;
}

}  // namespace Quillon::Pictura::Logic
