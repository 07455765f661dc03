#include "drawing/paint_line.h"

namespace Quillon::Pictura::Logic {

namespace {

// One frame of an exponential approach: speed x frame time of the remaining distance, at most all.
float Approach(float current, float target, float speed) {
    const float share = speed * engine::Time::smoothDeltaTime();
    const float k = share < 0 ? 0.0f : (share > 1 ? 1.0f : share);
    return current + (target - current) * k;
}

}  // namespace

void PaintLine::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
}

void PaintLine::Update() {
    if (!isLerping || !lineRenderer) return;
    const engine::Vector3 before = secondPoint;
    secondPoint.x = Approach(secondPoint.x, targetPoint.x, moveLerpSpeed);
    secondPoint.y = Approach(secondPoint.y, targetPoint.y, moveLerpSpeed);
    // A drip that has come to rest leaves its renderer untouched, so nothing is redrawn for it.
    if (secondPoint.x != before.x || secondPoint.y != before.y) lineRenderer->SetPosition(1, secondPoint);
    endWidth = Approach(endWidth, targetWidth, widthLerpSpeed);
    lineRenderer->startWidth = startWidth;
    lineRenderer->endWidth = endWidth;
}

void PaintLine::Begin() {
    if (!lineRenderer) return;
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, firstPoint);
    lineRenderer->SetPosition(1, secondPoint);
    lineRenderer->startWidth = startWidth;
    lineRenderer->endWidth = endWidth;
    isLerping = true;
}

void PaintLine::SetWidthDetails(float startWidth_, float targetWidth_) {
    startWidth = startWidth_;
    endWidth = startWidth_;
    targetWidth = targetWidth_;
}

void PaintLine::SetPointsDetails(engine::Vector3 firstPoint_, engine::Vector3 targetPoint_) {
    firstPoint = firstPoint_;
    secondPoint = firstPoint_;
    targetPoint = targetPoint_;
}

void PaintLine::SetMoveLerpSpeed(float speed) { moveLerpSpeed = speed; }

void PaintLine::SetWidthLerpSpeed(float speed) { widthLerpSpeed = speed; }

}  // namespace Quillon::Pictura::Logic
