// The stamp and fill features of the drawing controller: single presses that print a picture or
// pour a colour into a part of the shape, each one undo step.

#include <memory>

#include "drawing/audio_sources.h"
#include "drawing/drawing_contents.h"
#include "drawing/drawing_pictures.h"
#include "drawing/drawn_record.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/shape_on_screen.h"
#include "drawing/shape_part.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "drawing/utility/common_util.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

namespace {

// Stamps lean by a whole number of degrees from -15 up to 14.
constexpr int kStampTiltMin = -15;
constexpr int kStampTiltEnd = 15;

void RecordStep(DrawingContents& contents, std::shared_ptr<History::Element> step) {
    if (auto* history = contents.GetComponent<History>()) history->AddToPool(std::move(step));
}

// Both features act on the press only; the release just restores the cursor.
enum class PressEdge { None, Began, Ended };

PressEdge SinglePressEdge() {
    if (engine::Input::isMobilePlatform()) {
        if (engine::Input::touchCount() < 1) return PressEdge::None;
        const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
        if (phase == engine::TouchPhase::Began) return PressEdge::Began;
        if (phase == engine::TouchPhase::Ended) return PressEdge::Ended;
        return PressEdge::None;
    }
    if (engine::Input::GetMouseButtonDown(0)) return PressEdge::Began;
    if (engine::Input::GetMouseButtonUp(0)) return PressEdge::Ended;
    return PressEdge::None;
}

// The part under `point`: a region's part where the press hits one, else the paper of the shape
// on screen where the press lies on the page.
ShapePart* PartAt(engine::Vector2 point) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(point, engine::Vector2::zero());
    if (hit) {
        auto* part = hit.collider->GetComponent<ShapePart>();
        return part && !part->background ? part : nullptr;
    }
    ShapePart* paper = PaperOfShapeOnScreen();
    auto* sprite = paper ? paper->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return nullptr;
    const engine::Bounds page = sprite->bounds();
    const bool onPage = point.x >= page.min().x && point.x <= page.max().x && point.y >= page.min().y &&
                        point.y <= page.max().y;
    return onPage ? paper : nullptr;
}

}  // namespace

void GameManager::UseStampFeature() {
    const PressEdge edge = SinglePressEdge();
    if (edge == PressEdge::Began)
        StampFeatureOnClickBegan();
    else if (edge == PressEdge::Ended)
        StampFeatureOnClickReleased();
}

void GameManager::StampFeatureOnClickBegan() {
    SetCursorClickSize();
    DrawingContents* contents = ContentsOfShapeOnScreen();
    if (!contents || !stampTemplate) return;

    auto* stamp =
        engine::Instantiate(stampTemplate.get(), engine::Vector3::zero(), engine::Quaternion::identity());
    stamp->gameObject()->name = "Stamp";
    stamp->SetParent(contents->transform(), true);
    const int tilt = engine::Random::Range(kStampTiltMin, kStampTiltEnd);
    stamp->SetRotation(engine::Quaternion::Euler(0, 0, static_cast<float>(tilt)));
    const engine::Vector3 pointer = GetCurrentPlatformClickPosition(drawCamera);
    stamp->SetPosition(engine::Vector3(pointer.x, pointer.y, 0));

    const int sortingOrder = NextObjectSortingOrder(*contents);
    auto step = std::make_shared<History::Element>();
    step->type = History::Element::EType::Object;
    step->transform = stamp;
    step->sortingOrder = sortingOrder;
    RecordStep(*contents, step);

    auto* record = stamp->gameObject()->AddComponent<DrawnRecord>();
    if (currentTool) record->tool = currentTool->gameObject()->name;
    if (currentToolContent) record->content = currentToolContent->gameObject()->name;
    record->picture = DrawingPictures::KeyOf(record->tool, record->content);

    auto* sprite = stamp->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    if (currentTool && currentTool->audioClip && AudioSources::instance) {
        if (engine::AudioSource* effects = AudioSources::instance->SFXAudioSource()) {
            effects->PlayOneShot(currentTool->audioClip);
        }
    }
    if (currentToolContent) {
        if (auto* image = currentToolContent->GetComponent<engine::Image>()) sprite->sprite = image->sprite;
        if (currentToolContent->applyColor) sprite->color = currentToolContent->FirstColor();
    }
    sprite->sortingOrder = sortingOrder;
}

void GameManager::StampFeatureOnClickReleased() { SetCursorDefaultSize(); }

void GameManager::UseFillFeature() {
    const PressEdge edge = SinglePressEdge();
    if (edge == PressEdge::Began)
        FillFeatureOnClickBegan();
    else if (edge == PressEdge::Ended)
        FillFeatureOnClickReleased();
}

void GameManager::FillFeatureOnClickBegan() {
    SetCursorClickSize();
    const engine::Vector3 pointer = GetCurrentPlatformClickPosition(drawCamera);
    ShapePart* part = PartAt(engine::Vector2(pointer.x, pointer.y));
    auto* sprite = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    DrawingContents* contents = ContentsOfShapeOnScreen();
    if (!contents) return;

    if (currentTool && currentTool->audioClip) {
        Utility::CommonUtil::PlayOneShotClipAt(currentTool->audioClip, engine::Vector3::zero(), 1);
    }
    const engine::Color colour =
        currentToolContent ? currentToolContent->FirstColor() : engine::Color::white();

    // Pouring the same colour into the part the step in force filled changes nothing. An undone
    // step does not count: refilling after an undo is a new step.
    auto* history = contents->GetComponent<History>();
    const auto inForce = history ? history->GetElementInForce() : nullptr;
    engine::Transform* partTransform = part->transform();
    if (inForce && inForce->type == History::Element::EType::Color &&
        inForce->transform.get() == partTransform && ShapePart::SameColor(part->targetColor, colour))
        return;

    part->targetColor = colour;
    const std::string& partName = part->gameObject()->name;
    contents->shapePartsColors[partName] = colour;
    // Above every stroke and stamp so far, so strokes drawn on the part earlier are covered. The
    // paper stays under everything: it is the page the picture is drawn on.
    if (!part->background) {
        sprite->sortingOrder = contents->currentSortingOrder + 1;
        contents->lastPartSortingOrder = sprite->sortingOrder;
    }
    contents->shapePartsSortingOrder[partName] = sprite->sortingOrder;

    auto step = std::make_shared<History::Element>();
    step->type = History::Element::EType::Color;
    step->transform = partTransform;
    step->color = colour;
    step->sortingOrder = sprite->sortingOrder;
    RecordStep(*contents, step);
}

void GameManager::FillFeatureOnClickReleased() { SetCursorDefaultSize(); }

}  // namespace Quillon::Pictura::Logic
