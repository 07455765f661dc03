/*
 * Holds the state of a pan, written by the input handlers and used by LateUpdate every frame.
 * Touch positions are world points scaled to the target camera's zoom, not pixels.
 */
#pragma once
// Pans the drawing camera with the hand tool (or the right mouse button), as far as the zoom
// allows.

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render/camera.h"

namespace Quillon::Pictura::Logic {

class GameManager;

class CameraDrag : public engine::Component {
public:
    // How many times the last step of a drag is added again when it is released.
    static constexpr float releaseFactor = 5.0f;

    engine::Ref<engine::Camera> targetCamera;
    float speed = 10;
    float maxSpeed = 10;
    engine::Vector3 currentTouchPosition;
    engine::Vector3 previousTouchPosition;
    engine::Vector3 firstTouchPosition;
    engine::Vector3 offset;
    engine::Vector3 targetCameraPosition;
    // The range of the camera's x position: x is the lower bound and y the upper one; yClamp is
    // laid out the same way.
    engine::Vector2 xClamp;
    engine::Vector2 yClamp;
    float xDistance = 0;
    float yDistance = 0;
    // Where the camera heads on this axis, before easing and clamping.
    float xMirrorPosition = 0;
    float yMirrorPosition = 0;
    float initialOrthographicSize = 0;
    float difference = 0;
    bool rightClickBegan = false;
    engine::Ref<GameManager> gameManager;

    static inline bool touchBegan = false;
    // Static, so that the zoom buttons can stop and resume panning without an instance.
    static inline bool isRunning = false;
    static inline bool isCameraDraging = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    engine::Vector3 GetTargetPosition() const { return targetCameraPosition; }

private:
    void OneFingerHandling();
    engine::Vector3 ConvertScreenPosition(engine::Vector3 screen) const;
    void TouchBegin(engine::Vector3 screen);
    void TouchMove(engine::Vector3 screen);
    void Release();
    bool CurrentToolIsHand() const;
};

}  // namespace Quillon::Pictura::Logic
