/*
 * Keeps the wanted size apart from the shown one: wheel, pinch and held buttons change the static
 * currentOrthographicSize through SetTarget, and LateUpdate eases the camera's own size towards
 * it. CameraDrag reads that target for its pan range and the pinch flags to hold off panning.
 * Start has to run first, as it takes the limits from the component and the starting size from the
 * camera.
 */
#include "drawing/camera_zoom.h"

#include <algorithm>

#include "drawing/camera_drag.h"
#include "drawing/game_manager.h"
#include "drawing/tool.h"
#include "platform/input.h"

namespace Quillon::Pictura::Logic {

namespace {
// The limits of the camera the current screen zooms; every change of the target stays inside
// them, so a held button or a pinch never widens the pan range, not even for a frame.
engine::Vector2 activeScope{2, 5};

void SetTarget(float size) {
    CameraZoom::currentOrthographicSize = engine::Mathf::Clamp(size, activeScope.x, activeScope.y);
}

bool CurrentToolIsHand(const GameManager* gameManager) {
    return gameManager && gameManager->currentTool &&
           gameManager->currentTool->feature == Tool::ToolFeature::Hand;
}
}  // namespace

void CameraZoom::Start() {
    isRunning = true;
    gameManager = engine::FindObjectOfType<GameManager>();
    zoomInPress = false;
    zoomOutPress = false;
    zoomStartedBefore = false;
    isCameraZooming = false;
    // Clamp needs the smaller limit first, whichever way round the component holds them.
    activeScope = {std::min(cameraScope.x, cameraScope.y), std::max(cameraScope.x, cameraScope.y)};
    const float size = targetCamera ? targetCamera->orthographicSize : 0;
    currentOrthographicSize = size;
    initialOrthographicSize = size;
}

void CameraZoom::Update() {
    if (!isRunning || !GameManager::pointerInDrawArea) return;
    OnScreenTouches();
    if (!enableWheelZoom) return;
    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    if (wheel > 0) {
        // Scaled by the frame time: at 60 frames a second and a factor of 0.01, one such frame
        // changes the target by 0.01 * 1200 / 60 = 0.2.
        ZoomIn(1200);
    } else if (wheel < 0) {
        ZoomOut(1200);
    }
}

void CameraZoom::OnScreenTouches() {
    if (engine::Input::touchCount() < 2) {
        // The next pinch will measure from its own first distance. zoomStartedBefore stays set
        // here, because CameraDrag clears it when the remaining finger moves.
        twoTouchesOrMoreDetected = false;
        isCameraZooming = false;
        return;
    }
    zoomStartedBefore = true;
    isCameraZooming = true;
    firstTouchPosition = engine::Input::GetTouch(0).position;
    secondTouchPosition = engine::Input::GetTouch(1).position;
    currentDistance = engine::Vector2::Distance(firstTouchPosition, secondTouchPosition);
    if (!twoTouchesOrMoreDetected) {
        twoTouchesOrMoreDetected = true;
        // On the first frame of a pinch both distances are equal, so the offset is zero and the
        // size doesn't jump.
        initialDistance = currentDistance;
    }
    offset = initialDistance - currentDistance;
    if (offset == 0) return;
    // Spreading the fingers gives a negative offset and a smaller size, which zooms in: a distance
    // growing from 100 to 150 changes the target by -50 * 0.01 = -0.5.
    SetTarget(currentOrthographicSize + offset * factor);
    // Without this the same movement would be added again on every following frame.
    initialDistance = currentDistance;
}

void CameraZoom::LateUpdate() {
    LerpToSize();
    // Runs after the easing, so a change made here shows from the next frame on.
    if (zoomInPress) {
        ZoomIn(500);
    } else if (zoomOutPress) {
        ZoomOut(500);
    }
}

void CameraZoom::LerpToSize() {
    // The target is a public static, so a value written from elsewhere is brought inside the
    // limits before it is used.
    SetTarget(currentOrthographicSize);
    if (!targetCamera) return;
    const float size = targetCamera->orthographicSize;
    const float t = engine::Mathf::Clamp01(speed * engine::Time::smoothDeltaTime());
    targetCamera->orthographicSize = size + (currentOrthographicSize - size) * t;
}

void CameraZoom::ResetZoom() { SetTarget(initialOrthographicSize); }

void CameraZoom::ZoomIn(float value) {
    SetTarget(currentOrthographicSize - factor * value * engine::Time::deltaTime());
}

void CameraZoom::ZoomOut(float value) {
    SetTarget(currentOrthographicSize + factor * value * engine::Time::deltaTime());
}

// With the hand tool, panning stops while the button is held and resumes when it is released.
void CameraZoom::OnZoomInPress() {
    zoomInPress = true;
    if (CurrentToolIsHand(gameManager)) CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomInPressRelease() {
    zoomInPress = false;
    if (CurrentToolIsHand(gameManager)) CameraDrag::isRunning = true;
}

void CameraZoom::OnZoomOutPress() {
    zoomOutPress = true;
    CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomOutPressRelease() {
    zoomOutPress = false;
    if (CurrentToolIsHand(gameManager)) CameraDrag::isRunning = true;
}

namespace {
const engine::StaticReset cameraZoomStatics =
    engine::ResetToInitial(CameraZoom::currentOrthographicSize, CameraZoom::initialOrthographicSize,
                           CameraZoom::factor, CameraZoom::isRunning, CameraZoom::zoomStartedBefore,
                           CameraZoom::isCameraZooming, CameraZoom::zoomInPress, CameraZoom::zoomOutPress);
}  // namespace

}  // namespace Quillon::Pictura::Logic
