#pragma once
// The stroke being drawn: records pointer positions, smooths them into a curve and grows paint
// drips for the tools that ask for them.

#include <memory>
#include <vector>

#include "drawing/history.h"
#include "drawing/stroke_smoothing.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"

namespace Quillon::Pictura::Logic {

class GameManager;

class Line : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
    engine::Gradient color;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> paintLineTemplate;
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    float offsetBetweenPoints = 0.05f;
    float pointZPosition = 0;
    int sortingOrder = 0;
    bool useBezier = true;
    bool createPaintLines = false;
    std::vector<engine::Vector3> points;
    float previousTime = 0;

    // The undo step of a stroke that its release could still discard as a tap: it is recorded
    // only once the stroke is sure to stay, so a discarded tap leaves the history untouched.
    std::shared_ptr<History::Element> pendingStep;
    engine::Ref<History> pendingHistory;

    static inline engine::Ref<GameManager> gameManager;

    void Awake() override;

    void AddPoint(engine::Vector3 point);
    void SetSortingOrder(int value);
    void SetMaterial(std::shared_ptr<engine::Material> value);
    void SetColor(const engine::Gradient& value);
    void SetWidth(float start, float end);
    int GetPointsCount() const;
    void CreatePaintLine(engine::Vector3 point);
    void BezierInterpolate();

    // Records the pending undo step, if any.
    void RecordPendingStep();

private:
    StrokeSmoothing smoothing;
};

}  // namespace Quillon::Pictura::Logic
