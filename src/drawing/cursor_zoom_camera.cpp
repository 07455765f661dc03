/*
 * Finds the cursor and two cameras by name at the start, then eases its own object each frame
 * towards the cursor's place in the middle camera's view. Without all three it stays where it is.
 */
#include "drawing/cursor_zoom_camera.h"

namespace Quillon::Pictura::Logic {

namespace {
engine::Camera* CameraNamed(const char* name) {
    auto* object = engine::GameObject::Find(name);
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

void CursorZoomCamera::Start() {
    if (auto* object = engine::GameObject::Find("Cursor")) cursor = object->transform();
    middleCam = CameraNamed("MiddleCamera");
    mainCam = CameraNamed("MainCamera");
}

void CursorZoomCamera::Update() {
    if (!cursor || !middleCam || !mainCam || mainCam->orthographicSize == 0) return;
    const float ratio = middleCam->orthographicSize / mainCam->orthographicSize;
    const engine::Vector3 cursorPosition = cursor->position();
    const engine::Vector3 middlePosition = middleCam->transform()->position();
    // With sizes 2 and 4 the ratio is 0.5, so a cursor at x = 3 and a middle camera at x = 1 give
    // 3 * 0.5 + 1 = 2.5.
    newPosition = {cursorPosition.x * ratio + middlePosition.x, cursorPosition.y * ratio + middlePosition.y};
    // Starting from the current position keeps z unchanged.
    tempVector = transform()->position();
    tempVector.x = GetValue(tempVector.x, newPosition.x);
    tempVector.y = GetValue(tempVector.y, newPosition.y);
    transform()->SetPosition(tempVector);
}

float CursorZoomCamera::GetValue(float currentValue, float targetValue) const {
    // The limit prevents overshooting: speed 10 and a frame of 0.2 seconds would otherwise give a
    // factor of 2.
    return currentValue +
           (targetValue - currentValue) * engine::Mathf::Clamp01(speed * engine::Time::deltaTime());
}

}  // namespace Quillon::Pictura::Logic
