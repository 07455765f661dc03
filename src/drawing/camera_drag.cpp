/*
 * Moves targetCamera against the drag, so that the page seems to follow the pointer. Update turns
 * mouse or touch input into TouchBegin, TouchMove and Release, which only record positions and
 * speed; LateUpdate then eases the camera towards the mirrored position and clamps it to the pan
 * range. Input counts only while the static isRunning is set, which the right button does here and
 * CameraZoom's button handlers also change. CameraZoom's static target size gives the pan range,
 * and its flags keep a pinch from being taken for a drag.
 */
#include "drawing/camera_drag.h"

#include "drawing/camera_zoom.h"
#include "drawing/game_manager.h"
#include "drawing/tool.h"
#include "platform/input.h"

namespace Quillon::Pictura::Logic {

void CameraDrag::Start() {
    touchBegan = false;
    isRunning = false;
    isCameraDraging = false;
    rightClickBegan = false;
    if (!gameManager) gameManager = engine::FindObjectOfType<GameManager>();
    // The speed set on the component becomes the full speed: Release drops to half of it and
    // TouchBegin restores it.
    maxSpeed = speed;
    // LateUpdate measures the zoom against this size, at which the pan range is zero.
    initialOrthographicSize = targetCamera ? targetCamera->orthographicSize : 0;
}

void CameraDrag::Update() {
    if (!GameManager::pointerInDrawArea) return;
    const bool mobile = engine::Input::isMobilePlatform();
    // The right button pans with whatever tool is chosen, so it switches the drag on itself.
    if (!mobile && engine::Input::GetMouseButtonDown(1)) {
        isRunning = true;
        rightClickBegan = true;
        TouchBegin(engine::Input::mousePosition());
    }
    if (!isRunning) return;
    if (mobile) {
        OneFingerHandling();
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        TouchBegin(engine::Input::mousePosition());
    } else if (engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButtonUp(1)) {
        if (rightClickBegan) {
            Release();
            // The right button had switched dragging on by itself; it stays on afterwards only for
            // the hand tool.
            if (!CurrentToolIsHand()) isRunning = false;
        } else if (touchBegan) {
            Release();
        }
    }
    if (touchBegan || rightClickBegan) TouchMove(engine::Input::mousePosition());
}

void CameraDrag::OneFingerHandling() {
    if (engine::Input::touchCount() != 1 || CameraZoom::isCameraZooming) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            TouchBegin(touch.position);
            break;
        case engine::TouchPhase::Moved:
            if (CameraZoom::zoomStartedBefore) {
                // A drag that follows a pinch starts afresh instead of jumping.
                CameraZoom::zoomStartedBefore = false;
                TouchBegin(touch.position);
            } else {
                TouchMove(touch.position);
            }
            break;
        case engine::TouchPhase::Ended:
            // A finger left over from a pinch that lifts without moving has no drag of its own to
            // release.
            if (!CameraZoom::zoomStartedBefore && touchBegan) Release();
            break;
        default:
            break;
    }
}

// Gives the main camera's world point rescaled to the target camera's zoom: with sizes 5 and 2.5,
// a point at x = 2 becomes x = 1. A missing camera or a main size of zero, which would divide by
// zero, gives the origin.
engine::Vector3 CameraDrag::ConvertScreenPosition(engine::Vector3 screen) const {
    auto* main = engine::Camera::main();
    if (!main || !targetCamera || main->orthographicSize == 0) return {};
    const engine::Vector3 world = main->ScreenToWorldPoint(screen);
    return world * (targetCamera->orthographicSize / main->orthographicSize);
}

void CameraDrag::TouchBegin(engine::Vector3 screen) {
    touchBegan = true;
    speed = maxSpeed;
    const engine::Vector3 cameraPosition =
        targetCamera ? targetCamera->transform()->position() : engine::Vector3{};
    targetCameraPosition = cameraPosition;
    currentTouchPosition = ConvertScreenPosition(screen);
    // The first touch position minus this offset is the camera's position at the press, the base
    // for the mirrored position in LateUpdate.
    offset = currentTouchPosition - cameraPosition;
    previousTouchPosition = currentTouchPosition;
    firstTouchPosition = currentTouchPosition;
}

void CameraDrag::TouchMove(engine::Vector3 screen) {
    isCameraDraging = true;
    previousTouchPosition = currentTouchPosition;
    currentTouchPosition = ConvertScreenPosition(screen);
}

void CameraDrag::Release() {
    speed = maxSpeed * 0.5f;
    // Pushes the touch on by five times its last step, so the camera coasts at half speed: a step
    // from 1.0 to 1.2 ends at 2.2.
    currentTouchPosition.x += (currentTouchPosition.x - previousTouchPosition.x) * releaseFactor;
    currentTouchPosition.y += (currentTouchPosition.y - previousTouchPosition.y) * releaseFactor;
    isCameraDraging = false;
    touchBegan = false;
    rightClickBegan = false;
}

void CameraDrag::LateUpdate() {
    if (!targetCamera) return;
    difference = initialOrthographicSize - CameraZoom::currentOrthographicSize;
    const float aspect = targetCamera->aspect();
    // The signs swap so that the lower bound comes first in either case. With a start size of 5
    // and a target size of 3 the difference is 2, and y may run from -2 to 2.
    if (difference > 0) {
        xClamp = {-difference * aspect, difference * aspect};
        yClamp = {-difference, difference};
    } else {
        xClamp = {difference * aspect, -difference * aspect};
        yClamp = {difference, -difference};
    }
    const engine::Vector3 cameraPosition = targetCamera->transform()->position();
    targetCameraPosition = cameraPosition;
    xDistance = currentTouchPosition.x - firstTouchPosition.x;
    yDistance = currentTouchPosition.y - firstTouchPosition.y;
    // Equals the camera position at the press minus the drag: with the camera at 0 and a touch
    // going from 1 to 3, this is 1 - 2 - 1 = -2.
    xMirrorPosition = firstTouchPosition.x - xDistance - offset.x;
    yMirrorPosition = firstTouchPosition.y - yDistance - offset.y;
    // Limited to 1, so that a long frame reaches the goal without overshooting it.
    const float t = engine::Mathf::Clamp01(speed * engine::Time::smoothDeltaTime());
    const float x =
        engine::Mathf::Clamp(cameraPosition.x + (xMirrorPosition - cameraPosition.x) * t, xClamp.x, xClamp.y);
    const float y =
        engine::Mathf::Clamp(cameraPosition.y + (yMirrorPosition - cameraPosition.y) * t, yClamp.x, yClamp.y);
    // At a bound the drag re-anchors, so moving back releases the camera at once.
    if (x == xClamp.x || x == xClamp.y) {
        // The distance is now zero and the mirrored x is the bound itself, so only further
        // movement counts.
        firstTouchPosition.x = currentTouchPosition.x;
        offset.x = currentTouchPosition.x - x;
    }
    if (y == yClamp.x || y == yClamp.y) {
        firstTouchPosition.y = currentTouchPosition.y;
        offset.y = currentTouchPosition.y - y;
    }
    targetCameraPosition = {x, y, cameraPosition.z};
    targetCamera->transform()->SetPosition(targetCameraPosition);
}

bool CameraDrag::CurrentToolIsHand() const {
    return gameManager && gameManager->currentTool &&
           gameManager->currentTool->feature == Tool::ToolFeature::Hand;
}

namespace {
const engine::StaticReset cameraDragStatics =
    engine::ResetToInitial(CameraDrag::touchBegan, CameraDrag::isRunning, CameraDrag::isCameraDraging);
}  // namespace

}  // namespace Quillon::Pictura::Logic
