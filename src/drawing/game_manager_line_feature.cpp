// The line feature of the drawing controller: a press starts a stroke, every frame extends it,
// the release ends it.

#include <memory>

#include "drawing/drawing_contents.h"
#include "drawing/drawing_pictures.h"
#include "drawing/drawn_record.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/line.h"
#include "drawing/shape_on_screen.h"
#include "drawing/shape_part.h"
#include "drawing/thickness_size.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "platform/input.h"

namespace Quillon::Pictura::Logic {

namespace {

// A stroke of this many points or fewer is a tap: a dot, or nothing for a tool without rounded
// edges.
constexpr int kTapPointCount = 2;

// The colour of the page under the shape on screen: white, or the colour the bucket gave it.
engine::Gradient PaperGradient() {
    const ShapePart* paper = PaperOfShapeOnScreen();
    const engine::Color colour = paper ? paper->targetColor : engine::Color::white();
    engine::Gradient gradient;
    gradient.SetKeys({{colour, 0}, {colour, 1}}, {{colour.a, 0}, {colour.a, 1}});
    return gradient;
}

// The finished stroke keeps what it was drawn through; its Line goes.
void KeepPoints(Line& line, bool dot) {
    auto* record = line.GetComponent<DrawnRecord>();
    if (!record) return;
    record->points = line.points;
    record->smoothed = line.useBezier;
    record->dot = dot;
    if (DrawingContents* contents = ContentsOfShapeOnScreen()) contents->MarkChanged();
}

}  // namespace

void GameManager::UseLineFeature() {
    if (engine::Input::isMobilePlatform()) {
        if (engine::Input::touchCount() == 1) {
            const engine::Touch touch = engine::Input::GetTouch(0);
            if (touch.phase == engine::TouchPhase::Began)
                LineFeatureOnClickBegan();
            else if (touch.phase == engine::TouchPhase::Ended)
                LineFeatureOnClickReleased();
        } else if (currentLine) {
            // A second finger abandons the stroke as drawn: it stays, so its step is kept.
            currentLine->RecordPendingStep();
            currentLine = nullptr;
        }
    } else if (engine::Input::GetMouseButtonDown(0)) {
        LineFeatureOnClickBegan();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        LineFeatureOnClickReleased();
    }

    if (!currentLine) return;
    currentLine->AddPoint(GetCurrentPlatformClickPosition(drawCamera));
    if (DrawingContents* contents = ContentsOfShapeOnScreen()) contents->MarkChanged();
    if (currentLine->GetPointsCount() > kTapPointCount) currentLine->RecordPendingStep();
}

void GameManager::LineFeatureOnClickBegan() {
    // A stroke whose release never came stays as drawn, like an abandoned one.
    if (currentLine) currentLine->RecordPendingStep();
    SetCursorClickSize();
    DrawingContents* contents = ContentsOfShapeOnScreen();
    if (!contents || !lineTemplate || !currentTool) return;

    auto* copy =
        engine::Instantiate(lineTemplate.get(), engine::Vector3::zero(), engine::Quaternion::identity());
    copy->SetParent(contents->transform(), true);
    copy->gameObject()->name = "Line";
    currentLine = copy->GetComponent<Line>();
    if (!currentLine) {
        engine::Destroy(copy->gameObject());
        return;
    }
    auto* record = copy->gameObject()->AddComponent<DrawnRecord>();
    record->tool = currentTool->gameObject()->name;
    if (currentToolContent) record->content = currentToolContent->gameObject()->name;
    if (currentThickness) record->thickness = currentThickness->value;
    if (currentTool->repeatedTexture) record->picture = DrawingPictures::KeyOf(record->tool, record->content);

    const int sortingOrder = NextObjectSortingOrder(*contents);
    auto step = std::make_shared<History::Element>();
    step->type = History::Element::EType::Object;
    step->transform = copy;
    step->sortingOrder = sortingOrder;
    // A tool without rounded edges may still discard this stroke as a tap, so its step waits
    // until the stroke is sure to stay; a tap must not end the steps that redo could bring back.
    currentLine->pendingStep = step;
    currentLine->pendingHistory = contents->GetComponent<History>();
    if (currentTool->roundedEdges) currentLine->RecordPendingStep();

    currentLine->SetSortingOrder(sortingOrder);
    engine::LineRenderer* renderer = currentLine->lineRenderer;
    if (currentTool->repeatedTexture) {
        auto material = engine::Material::Create("Sprites/Default");
        currentLine->SetMaterial(material);
        if (currentToolContent && currentToolContent->sprite)
            material->mainTexture = currentToolContent->sprite->texture();
        if (renderer) renderer->numCapVertices = 0;
    } else {
        currentLine->SetMaterial(currentTool->drawMaterial);
    }
    currentLine->createPaintLines = currentTool->createPaintLines;
    if (currentTool->paintsPaper) {
        currentLine->SetColor(PaperGradient());
    } else if (currentToolContent && currentToolContent->applyColor) {
        currentLine->SetColor(currentToolContent->gradientColor);
    }
    if (currentThickness) {
        const float width = currentThickness->value * currentTool->lineThicknessFactor;
        currentLine->SetWidth(width, width);
    }
    if (renderer) renderer->textureMode = currentTool->lineTextureMode;
}

void GameManager::LineFeatureOnClickReleased() {
    if (currentLine) {
        const int count = currentLine->GetPointsCount();
        const bool tap = count >= 1 && count <= kTapPointCount;
        const bool rounded = currentTool && currentTool->roundedEdges;
        if (tap && rounded) {
            if (engine::LineRenderer* renderer = currentLine->lineRenderer) {
                const engine::Vector3 dot = currentLine->points.front();
                renderer->SetPositionCount(2);
                renderer->SetPosition(0, dot);
                renderer->SetPosition(1, dot + engine::Vector3(-0.015f, -0.015f, 0));
            }
        }
        if (tap && !rounded) {
            if (DrawingContents* contents = ContentsOfShapeOnScreen()) contents->currentSortingOrder -= 1;
            currentLine->pendingStep = nullptr;
            engine::Destroy(currentLine->gameObject());
        } else {
            currentLine->RecordPendingStep();
            KeepPoints(*currentLine, tap && rounded);
        }
        currentLine->gameObject()->RemoveComponent<Line>();
    }
    SetCursorDefaultSize();
    currentLine = nullptr;
}

}  // namespace Quillon::Pictura::Logic
