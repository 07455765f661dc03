/*
 * The zoom target and its flags are static, so the drag code and the static zoom calls reach them
 * without an instance, while the camera, its limits and the pinch measurements belong to the
 * component.
 */
#pragma once
// Zooms the drawing camera by pinch, mouse wheel and the held zoom buttons, within its limits.

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/camera.h"

namespace Quillon::Pictura::Logic {

class GameManager;

class CameraZoom : public engine::Component {
public:
    engine::Ref<engine::Camera> targetCamera;
    engine::Vector2 cameraScope{2, 5};  // smallest and largest orthographic size
    float speed = 5;
    bool enableWheelZoom = true;
    engine::Vector2 firstTouchPosition;
    engine::Vector2 secondTouchPosition;
    bool twoTouchesOrMoreDetected = false;
    float currentDistance = 0;
    // The finger distance when the target last changed, not the one at the start of the pinch.
    float initialDistance = 0;
    float offset = 0;
    engine::Ref<GameManager> gameManager;

    // The size being eased towards; the camera's own size lags behind it.
    static inline float currentOrthographicSize = 0;
    static inline float initialOrthographicSize = 0;
    // Size change per unit of finger distance, and the multiplier of the value passed to ZoomIn
    // and ZoomOut.
    static inline float factor = 0.01f;
    static inline bool isRunning = false;
    // Outlasts the pinch, so that CameraDrag knows the remaining finger needs a new starting
    // point.
    static inline bool zoomStartedBefore = false;
    static inline bool isCameraZooming = false;
    static inline bool zoomInPress = false;
    static inline bool zoomOutPress = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void OnScreenTouches();
    void LerpToSize();

    static void ResetZoom();
    static void ZoomIn(float value);
    static void ZoomOut(float value);
    void OnZoomInPress();
    void OnZoomInPressRelease();
    void OnZoomOutPress();
    void OnZoomOutPressRelease();
};

}  // namespace Quillon::Pictura::Logic
