#pragma once
// A paint drip hanging from a stroke: a two-point line whose lower end runs down and thins out.

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/line_renderer.h"

namespace Quillon::Pictura::Logic {

class PaintLine : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isLerping = false;
    float startWidth = 0;
    float endWidth = 0;
    float targetWidth = 0;
    float widthLerpSpeed = 0;
    float moveLerpSpeed = 0;
    engine::Vector3 firstPoint;
    engine::Vector3 secondPoint;
    engine::Vector3 targetPoint;

    void Awake() override;
    void Update() override;

    void Begin();
    void SetWidthDetails(float startWidth, float targetWidth);
    void SetPointsDetails(engine::Vector3 firstPoint, engine::Vector3 targetPoint);
    void SetMoveLerpSpeed(float speed);
    void SetWidthLerpSpeed(float speed);
};

}  // namespace Quillon::Pictura::Logic
