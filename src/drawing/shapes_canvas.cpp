/*
 * Keeps one canvas alive across scenes and fills it with a live copy of each catalogue shape. The
 * first canvas to wake becomes the instance and makes the copies; a later one refreshes what the
 * kept canvas needs from the new scene and then destroys itself. ShapesManager must have set its
 * instance before that first Awake, or no shapes are made.
 */
#include "drawing/shapes_canvas.h"

#include "drawing/shapes_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

namespace {
// A kept canvas whose camera went with an earlier scene sees through the current one.
void RepairWorldCamera(engine::Component& kept) {
    auto* canvas = kept.GetComponent<engine::Canvas>();
    if (canvas && !canvas->worldCamera) canvas->worldCamera = engine::Camera::main();
}
}  // namespace

void ShapesCanvas::Awake() {
    if (!instance) {
        instance = this;
        engine::Object::DontDestroyOnLoad(gameObject());
        SetShapeOrderReference();
        InstantiateShapes();
        return;
    }
    RepairWorldCamera(*instance);
    // shapeOrder is static, so the newcomer can find the new scene's label on behalf of the kept
    // canvas.
    SetShapeOrderReference();
    engine::Object::Destroy(gameObject());
}

void ShapesCanvas::SetShapeOrderReference() {
    if (shapeOrder) return;
    if (auto* label = engine::GameObject::Find("ShapeOrder"))
        shapeOrder = label->GetComponent<engine::Text>();
}

void ShapesCanvas::InstantiateShapes() {
    if (!shapesContainer) {
        engine::Debug::LogError("Shapes Container is undefined");
        return;
    }
    auto* catalogue = ShapesManager::instance.get();
    if (!catalogue || catalogue->shapes.empty()) engine::Debug::LogWarning("No Shapes Found in the list");
    // Going from the last child down keeps the remaining indices valid if a child leaves the
    // container.
    for (int i = shapesContainer->childCount() - 1; i >= 0; --i) {
        engine::Object::Destroy(shapesContainer->GetChild(i)->gameObject());
    }
    if (!catalogue) return;
    for (auto& shape : catalogue->shapes) {
        if (!shape || !shape->gameTemplate) continue;
        auto* copy = engine::Instantiate(shape->gameTemplate.get(), engine::Vector3::zero(),
                                         engine::Quaternion::identity());
        if (!copy) continue;
        // The name is copied explicitly because the check below goes by it.
        copy->name = shape->gameTemplate->name;
        engine::Debug::Log("Instant shappe");
        if (copy->name == "FreeArea") {
            if (auto* image = copy->GetComponent<engine::Image>()) image->SetEnabled(false);
        }
        copy->transform()->SetParent(shapesContainer.get(), true);
        // Position and scale are reset after the parent is set, so they hold relative to the
        // container.
        if (auto* rect = copy->transform()->asRect()) rect->SetAnchoredPosition3D(engine::Vector3::zero());
        copy->transform()->SetLocalScale(engine::Vector3::one());
        copy->SetActive(false);
        // From here on the catalogue points at the live copy, so code that reaches a shape through
        // gameTemplate changes the one on the canvas.
        shape->gameTemplate = copy;
    }
}

namespace {
const engine::StaticReset shapesCanvasStatics =
    engine::ResetToInitial(ShapesCanvas::instance, ShapesCanvas::shapeOrder);
}  // namespace

}  // namespace Quillon::Pictura::Logic
