#include "scenes/startup_scene.h"

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui.h"

using namespace engine;

namespace {
const Color kBackground = Color::FromBytes(255, 204, 77);

void AddCamera() {
    auto* object = GameObject::Create("MainCamera");
    object->tag = "MainCamera";
    object->transform()->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = kBackground;
}

RectTransform* Stretch(GameObject* object) {
    auto* rect = object->transform()->asRect();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return rect;
}

void AddTitle() {
    auto* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();

    auto* background = GameObject::CreateUI("Background", canvasObject->transform());
    Stretch(background);
    background->AddComponent<Image>()->color = kBackground;

    auto* title = GameObject::CreateUI("Title", canvasObject->transform());
    auto* rect = title->transform()->asRect();
    rect->sizeDelta = {600, 160};
    auto* text = title->AddComponent<Text>();
    text->text = "Lexibo";
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::FromBytes(60, 40, 120);
}
}  // namespace

void BuildStartupScene() {
    AddCamera();
    AddTitle();
}
