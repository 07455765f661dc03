#pragma once
// The kept canvases of the colouring book: the live shapes and the drawing area with every
// picture's drawing live on them for the whole run. The first scene that needs them (the album
// or the drawing screen) makes them; a later scene's copies remove themselves.

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Returns this scene's drawing area (the kept one's is found by the drawing controller).
engine::Transform* AddKeptCanvases(engine::Camera* camera);
