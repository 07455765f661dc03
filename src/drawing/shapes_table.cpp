#include "drawing/shapes_table.h"

#include <cmath>
#include <string>

#include "ads/ads_manager.h"
#include "drawing/group.h"
#include "drawing/pointer.h"
#include "drawing/scroll_slider.h"
#include "drawing/shapes_manager.h"
#include "drawing/table_shape.h"
#include "drawing/ui_events.h"
#include "platform/screen.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

namespace {

void OpenShape(const Ref<TableShape>& thumbnail) {
    if (auto* events = FindObjectOfType<UIEvents>()) events->AlbumShapeEvent(thumbnail);
}

void FillParent(Transform* transform) {
    auto* rect = transform ? transform->asRect() : nullptr;
    if (!rect) return;
    rect->SetOffsetMin(Vector2::zero());
    rect->SetOffsetMax(Vector2::zero());
}

}  // namespace

void ShapesTable::Awake() {
    RegisterMessage("OnChangeGroup", [this](const std::any& argument) {
        if (const int* page = std::any_cast<int>(&argument)) OnChangeGroup(*page);
    });
}

void ShapesTable::Start() {
    shapes.clear();
    CreateShapes();
    auto* slider = FindObjectOfType<ScrollSlider>();
    if (slider && saveLastSelectedGroup && ShapesManager::instance) {
        slider->currentGroupIndex = ShapesManager::instance->lastSelectedShape;
    }
}

void ShapesTable::Update() {
    if (!lastShape || !shapeBright) return;
    const Vector3 target = lastShape->position();
    if (Mathf::Approximately(target.magnitude(), shapeBright->position().magnitude())) return;
    shapeBright->SetPosition(target);
}

void ShapesTable::CreateShapes() {
    if (!ShapesManager::instance) return;
    if (shapesPerGroup <= 0) {
        Debug::LogError("ShapesTable: shapesPerGroup must be at least 1, it is " +
                        std::to_string(shapesPerGroup));
        return;
    }
    shapes.clear();
    const float ratio =
        contentScaleRatio * (static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()));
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
        thumbnail->SetLocalScale(Vector3::one());
        FillParent(thumbnail);

        const auto& entry = catalogue[static_cast<std::size_t>(i)];
        GameObject* copy = nullptr;
        if (entry && entry->gameTemplate) {
            auto* made =
                Instantiate(entry->gameTemplate->transform(), Vector3::zero(), Quaternion::identity());
            copy = made ? made->gameObject() : nullptr;
        }
        if (copy) {
            copy->RemoveComponent<EventTrigger>();
            copy->RemoveComponent<UIEvents>();
            if (Transform* parts = copy->transform()->Find("Parts")) Destroy(parts->gameObject());
            copy->transform()->SetParent(thumbnail->Find("Content"));
            copy->transform()->SetLocalScale({ratio, ratio, 0});
            if (auto* rect = copy->transform()->asRect()) {
                rect->anchorMin = {0, 0};
                rect->anchorMax = {1, 1};
            }
            FillParent(copy->transform());
            if (auto* image = copy->GetComponent<Image>()) image->SetEnabled(true);
        }

        const Ref<TableShape> self(tableShape);
        if (auto* button = thumbnail->GetComponent<Button>()) {
            button->onClick.AddListener([self] {
                if (!AdsManager::instance) {
                    OpenShape(self);
                    return;
                }
                AdsManager::instance->ShowAdUnit([self] { OpenShape(self); }, "draw_select", {}, false);
            });
        }
        if (copy) copy->SetActive(true);
        if (tableShape) shapes.emplace_back(tableShape);
    }
    Debug::Log(catalogue.empty() ? "There are no Shapes found" : "New shapes have been created");
}

void ShapesTable::OnChangeGroup(int currentGroup) {
    if (saveLastSelectedGroup && ShapesManager::instance)
        ShapesManager::instance->lastSelectedShape = currentGroup;
}

}  // namespace Quillon::Pictura::Logic
