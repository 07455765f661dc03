#pragma once
// Keeps a camera's view centred on the drawing cursor, easing after it.

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/camera.h"

namespace Quillon::Pictura::Logic {

class CursorZoomCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> cursor;
    float speed = 10;
    engine::Vector3 tempVector;
    engine::Vector2 newPosition;
    engine::Ref<engine::Camera> middleCam;
    engine::Ref<engine::Camera> mainCam;

    void Start() override;
    void Update() override;
    float GetValue(float currentValue, float targetValue) const;
};

}  // namespace Quillon::Pictura::Logic
