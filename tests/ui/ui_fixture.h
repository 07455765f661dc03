#pragma once
// A test world with a 720x1280 screen (the reference size, so canvas units are pixels) and
// helpers to build UI and drive the pointer.

#include <stdexcept>
#include <string>

#include "engine/ui/ui_draw_pass.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "support/test_world.h"
#include "ui/recording_target.h"

namespace ui_testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadEmpty(); }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* object = engine::GameObject::CreateUI(name);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    static engine::RectTransform& RectOf(const engine::GameObject* object) {
        engine::RectTransform* rect = object->transform()->asRect();
        if (!rect) throw std::logic_error(object->name + " has no rect transform");
        return *rect;
    }

    template <class T>
    static T& Get(const engine::GameObject* object) {
        T* found = object->GetComponent<T>();
        if (!found) throw std::logic_error(object->name + " lacks the component");
        return *found;
    }

    // A child rect of `size` whose centre sits at `center`, measured from the parent's centre.
    static engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 center,
                                        engine::Vector2 size) {
        engine::RectTransform& rect = RectOf(object);
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(center);
        return &rect;
    }

    template <class T = engine::Image>
    T* MakeGraphic(const std::string& name, engine::Transform* parent, engine::Vector2 center,
                   engine::Vector2 size) {
        auto* object = engine::GameObject::CreateUI(name, parent);
        Place(object, center, size);
        return object->AddComponent<T>();
    }

    // A button with an image, counting its clicks.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 center,
                               engine::Vector2 size, int* clicks) {
        auto* image = MakeGraphic(name, parent, center, size);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Screen pixels of a point given from the screen centre, as the canvas is laid out.
    static engine::Vector2 Screen(engine::Vector2 fromCenter) {
        return engine::Vector2{360, 640} + fromCenter;
    }

    void Tap(engine::Vector2 at) {
        engine::InputFeed::PressMouse(0, at);
        world.Step();
        engine::InputFeed::ReleaseMouse(0, at);
        world.Step();
    }

    RecordingTarget Draw() {
        RecordingTarget target;
        engine::DrawCanvases(target);
        return target;
    }

    testing_world::TestWorld world;
};

}  // namespace ui_testing
