/*
 * Turns incoming pointer positions into the vertices of a line renderer, either directly or
 * through a smoothed curve updated on each accepted point. Points too close to the last one are
 * dropped, and at timed intervals an accepted point may also spawn a drip with random length,
 * widths and speed. Awake has to find the renderer first, since AddPoint does nothing without it,
 * whereas the setters store their value either way. A stroke's undo step can be held back here and
 * recorded later.
 */
#include "drawing/line.h"

#include <cstddef>
#include <utility>

#include "drawing/game_manager.h"
#include "drawing/paint_line.h"
#include "drawing/tool.h"

namespace Quillon::Pictura::Logic {

using engine::Vector3;

namespace {

constexpr float kSmoothingScale = 0.3f;
constexpr float kSecondsBetweenDrips = 0.15f;

void ClearAnchoredPosition(engine::Transform* transform) {
    if (auto* rect = transform->asRect()) rect->SetAnchoredPosition3D(Vector3::zero());
}

}  // namespace

void Line::Awake() {
    if (!gameManager) gameManager = engine::FindObjectOfType<GameManager>();
    previousTime = engine::Time::time();
    if (!material) material = engine::Material::Create("Sprites/Default");
    points.clear();
    smoothing.Clear();
    lineRenderer = GetComponent<engine::LineRenderer>();
    ClearAnchoredPosition(transform());
    if (!lineRenderer) return;
    lineRenderer->SetMaterial(material);
    lineRenderer->startWidth = startWidth;
    lineRenderer->endWidth = endWidth;
}

void Line::AddPoint(Vector3 point) {
    if (!lineRenderer) return;
    point.z = pointZPosition;
    // The first two points are kept at any distance. From the third on, a point nearer than
    // offsetBetweenPoints to the last kept one is dropped; with 0.05, a move of 0.03 adds nothing
    // and cannot start a drip either. The depth is overwritten beforehand so that it does not add
    // to the distance.
    if (points.size() >= 2 && Vector3::Distance(point, points.back()) < offsetBetweenPoints) return;
    points.push_back(point);

    if (createPaintLines && engine::Time::time() - previousTime >= kSecondsBetweenDrips) {
        previousTime = engine::Time::time();
        CreatePaintLine(point);
    }

    // The smoothed curve replaces every vertex, so the raw point is drawn only without it.
    if (useBezier) {
        BezierInterpolate();
        return;
    }
    // The count has to grow before the write, since the new vertex takes the last index.
    lineRenderer->SetPositionCount(GetPointsCount());
    lineRenderer->SetPosition(GetPointsCount() - 1, point);
}

void Line::SetSortingOrder(int value) {
    sortingOrder = value;
    if (lineRenderer) lineRenderer->sortingOrder = value;
}

void Line::SetMaterial(std::shared_ptr<engine::Material> value) {
    material = std::move(value);
    if (lineRenderer) lineRenderer->SetMaterial(material);
}

void Line::SetColor(const engine::Gradient& value) {
    color = value;
    if (lineRenderer) lineRenderer->colorGradient = value;
}

void Line::SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
    if (!lineRenderer) return;
    lineRenderer->startWidth = start;
    lineRenderer->endWidth = end;
}

int Line::GetPointsCount() const { return static_cast<int>(points.size()); }

void Line::CreatePaintLine(Vector3 point) {
    if (!paintLineTemplate) return;
    auto* copy =
        engine::Instantiate(paintLineTemplate.get(), Vector3::zero(), engine::Quaternion::identity());
    copy->gameObject()->name = "PaintLine";
    copy->SetParent(transform(), true);
    ClearAnchoredPosition(copy);
    auto* paintLine = copy->GetComponent<PaintLine>();
    if (!paintLine) return;

    if (paintLine->lineRenderer) {
        paintLine->lineRenderer->SetMaterial(material);
        paintLine->lineRenderer->colorGradient = color;
        paintLine->lineRenderer->sortingOrder = sortingOrder;
        if (gameManager && gameManager->currentTool && !gameManager->currentTool->roundedEdges) {
            paintLine->lineRenderer->numCapVertices = 0;
        }
    }

    // Drawn one by one, in this order, so a seeded run grows the same drips.
    const float width = startWidth;
    const float drop = engine::Random::Range(0.2f, 1.3f);
    // Both widths scale with the stroke: at width 0.2 the drip starts between 0.04 and 0.14 and
    // heads for 0.02 to 0.08. The ranges overlap, so a drip may also widen.
    const float startDripWidth = engine::Random::Range(0.2f * width, 0.7f * width);
    const float targetDripWidth = engine::Random::Range(0.1f * width, 0.4f * width);
    const float speed = engine::Random::Range(0.1f, 6.0f);

    paintLine->SetWidthDetails(startDripWidth, targetDripWidth);
    paintLine->SetPointsDetails(point, Vector3(point.x, point.y - drop, point.z));
    paintLine->SetMoveLerpSpeed(speed);
    paintLine->SetWidthLerpSpeed(speed);
    // Begin copies the points and widths into the drip's renderer and starts the motion, so it
    // comes after the setters.
    paintLine->Begin();
}

void Line::BezierInterpolate() {
    const int firstChanged = smoothing.Update(points, kSmoothingScale);
    const std::vector<Vector3>& drawingPoints = smoothing.drawingPoints();
    const int count = static_cast<int>(drawingPoints.size());

    // Only the changed tail is written into the renderer, as long as it still holds this
    // stroke's earlier curve.
    const int from = lineRenderer->positionCount() < firstChanged ? 0 : firstChanged;
    lineRenderer->SetPositionCount(count);
    for (int i = from; i < count; ++i)
        lineRenderer->SetPosition(i, drawingPoints[static_cast<std::size_t>(i)]);
}

void Line::RecordPendingStep() {
    if (!pendingStep) return;
    if (pendingHistory) pendingHistory->AddToPool(pendingStep);
    // Both references are cleared after the call, so a second call records nothing; with no
    // history left, the step is simply dropped.
    pendingStep = nullptr;
    pendingHistory = nullptr;
}

namespace {
const engine::StaticReset lineStatics = engine::ResetToInitial(Line::gameManager);
}  // namespace

}  // namespace Quillon::Pictura::Logic
