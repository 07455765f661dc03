/*
 * Builds a complete drawing scene in code and gives tests a fixture that plays it frame by frame.
 * SetUp loads the scene, runs one frame so that its components start, and then keeps the
 * GameManager in gm, which the other helpers need. A test picks a tool and content with Select,
 * then acts through Drag, Tap, Stroke or Fill, which turn world positions into screen positions
 * and feed them as mouse input. Results are read back per shape from its drawing contents and its
 * history. GameManager::interactable and the list of drawing contents are static, so they are
 * shared by the whole scene.
 */
#pragma once
// A small drawing screen for the stroke, stamp, fill and history tests: two shapes of two
// parts each, a pencil (rounded edges), a marker (square edges, drips), a stamp and a bucket,
// and helpers that press, drag and release the mouse on it through the input state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/line.h"
#include "drawing/paint_line.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_manager.h"
#include "drawing/thickness_size.h"
#include "drawing/tool.h"
#include "drawing/tool_content.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace strokes_test {

using namespace Quillon::Pictura::Logic;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Parts P (authored sorting order 1) at x = -2 and Q (order 2) at x = 2, each 2 x 2 units; the
// line art "Outline" above them at y = 3 has a collider but is no part.
inline engine::GameObject* BuildShape(const std::string& name) {
    auto* shape = engine::GameObject::Create(name);
    // The name matters: Part looks the parts up by the path "Parts/" and their name.
    auto* parts = engine::GameObject::Create("Parts", shape->transform());
    const struct {
        const char* name;
        float x;
        int order;
    } partList[] = {{"P", -2, 1}, {"Q", 2, 2}};
    for (const auto& entry : partList) {
        auto* part = engine::GameObject::Create(entry.name, parts->transform());
        part->transform()->SetPosition({entry.x, 0, 0});
        part->AddComponent<engine::SpriteRenderer>()->sortingOrder = entry.order;
        // The collider is what a press hits. P covers x from -3 to -1 and Q from 1 to 3, both with
        // y from -1 to 1, so a stroke that starts at (-3, 0) lies on P.
        part->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        part->AddComponent<ShapePart>();
    }
    auto* outline = engine::GameObject::Create("Outline", shape->transform());
    outline->transform()->SetPosition({0, 3, 0});
    outline->AddComponent<engine::SpriteRenderer>()->sortingOrder = 50;
    // This covers x from -4 to 4 and y from 2.5 to 3.5. A press there finds a collider without a
    // ShapePart, which is a different case from finding nothing.
    outline->AddComponent<engine::BoxCollider2D>()->size = {8, 1};
    // Shapes start hidden, so their parts take colour and order from the drawing contents when the
    // shape is first shown. Values stored for the second shape before that are still picked up.
    shape->SetActive(false);
    return shape;
}

inline ToolContent* AddContent(const std::string& name, const Color& colour) {
    auto* object = engine::GameObject::CreateUI(name);
    auto* content = object->AddComponent<ToolContent>();
    // Two keys of the same colour make a constant gradient, so a sample at any place gives exactly
    // that colour.
    content->gradientColor.SetKeys({{colour, 0}, {colour, 1}}, {{colour.a, 0}, {colour.a, 1}});
    // This is the picture a stamp prints; the content's own sprite field is left for the tests
    // that need it.
    object->AddComponent<engine::Image>()->sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4));
    return content;
}

inline Tool* AddTool(const std::string& name, Tool::ToolFeature feature) {
    auto* tool = engine::GameObject::CreateUI(name)->AddComponent<Tool>();
    tool->feature = feature;
    return tool;
}

inline void BuildGameScene() {
    auto* camera = engine::GameObject::Create("MainCamera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();

    auto* catalogue = engine::GameObject::Create("ShapesManager")->AddComponent<ShapesManager>();
    // The order gives the indices: Shape-1 is 0, the default of the fixture's shape arguments, and
    // Shape-2 is 1.
    for (const char* name : {"Shape-1", "Shape-2"}) {
        auto entry = std::make_shared<ShapesManager::Shape>();
        entry->gameTemplate = BuildShape(name);
        catalogue->shapes.push_back(entry);
    }
    engine::GameObject::CreateUI("UndoButton")->AddComponent<engine::Button>();
    auto* drawingArea = engine::GameObject::CreateUI("DrawingArea");

    // The drip template comes before the stroke template because the latter keeps the transform of
    // the former.
    auto* drip = engine::GameObject::CreateTemplate("PaintLineTemplate", true);
    drip->AddComponent<engine::LineRenderer>();
    drip->AddComponent<PaintLine>();
    auto* stroke = engine::GameObject::CreateTemplate("LineTemplate", true);
    // Caps are set here so that a square-edged tool has something to remove; a test that finds 0
    // caps then proves that the tool was applied.
    stroke->AddComponent<engine::LineRenderer>()->numCapVertices = 4;
    stroke->AddComponent<Line>()->paintLineTemplate = drip->transform();
    auto* stamp = engine::GameObject::CreateTemplate("StampTemplate");
    stamp->AddComponent<engine::SpriteRenderer>();

    AddTool("Pencil", Tool::ToolFeature::Line);
    auto* marker = AddTool("Marker", Tool::ToolFeature::Line);
    marker->roundedEdges = false;
    marker->createPaintLines = true;
    AddTool("StampTool", Tool::ToolFeature::Stamp);
    AddTool("Bucket", Tool::ToolFeature::Fill);
    AddContent("Red", Color::red());
    AddContent("Blue", Color::blue());

    auto* controllerObject = engine::GameObject::Create("GameManager");
    // The controller is inactive while its fields are assigned, so that it starts with the
    // templates, the drawing area and the camera in place. Adding the component to an active
    // object could start it with empty fields.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<GameManager>();
    controller->lineTemplate = stroke->transform();
    controller->stampTemplate = stamp->transform();
    controller->drawingArea = drawingArea->transform();
    controller->drawCamera = camera->GetComponent<engine::Camera>();
    controllerObject->SetActive(true);
}

class StrokesScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(600, 600);
        world_.Load("Game");
        world_.Step();
        gm = engine::FindObjectOfType<GameManager>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use gm without checking it.
        ASSERT_NE(gm, nullptr);
        Select("Pencil", "Red");
    }

    GameManager* gm = nullptr;

    template <class T>
    T* Get(const std::string& path) const {
        // A missing object and a missing component both give null. Callers mostly use the result
        // at once, so a mistyped name shows up as a crash or as a null tool, not as a message.
        auto* object = world_.Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    void Select(const std::string& tool, const std::string& content) {
        // The fields are set directly, without a click on the tool or the content, so no selection
        // code of the screen runs.
        gm->currentTool = Get<Tool>(tool);
        gm->currentToolContent = Get<ToolContent>(content);
    }

    DrawingContents* Contents(int shape = 0) const {
        // An index out of range throws, and so does a negative one, which the cast turns into a
        // very large number.
        return Area::shapesDrawingContents.at(static_cast<std::size_t>(shape));
    }
    History* ShapeHistory(int shape = 0) const { return Contents(shape)->GetComponent<History>(); }
    // Found through the catalogue, so the parts of a hidden shape are found too.
    ShapePart* Part(const std::string& name, int shape = 0) const {
        auto* shapeObject =
            ShapesManager::instance->shapes.at(static_cast<std::size_t>(shape))->gameTemplate.get();
        return shapeObject->transform()->Find("Parts/" + name)->GetComponent<ShapePart>();
    }
    engine::SpriteRenderer* PartSprite(const std::string& name, int shape = 0) const {
        return Part(name, shape)->GetComponent<engine::SpriteRenderer>();
    }
    bool UndoEnabled() const { return Get<engine::Button>("UndoButton")->interactable; }

    // The drawing contents' strokes and stamps, hidden ones included.
    std::vector<engine::GameObject*> Drawn(int shape = 0) const {
        std::vector<engine::GameObject*> drawn;
        for (const auto& child : Contents(shape)->gameObject()->children()) {
            // An object marked for destruction can still be among the children, so it is left out
            // here. The rest keep the order of the children, and tests rely on back() being the
            // newest.
            if (!child->isMarkedForDestroy()) drawn.push_back(child.get());
        }
        return drawn;
    }

    Vector2 ScreenOf(Vector2 world) const {
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Presses, moves through the points one per frame, and releases at the last.
    void Drag(const std::vector<Vector2>& points) {
        GameManager::interactable = true;
        // The list must not be empty, since front() and back() need an element. A drag of n points
        // takes n + 1 frames: the press, n - 1 moves and the release, which matters to tests that
        // count drips by time.
        engine::InputFeed::PressMouse(0, ScreenOf(points.front()));
        world_.Step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            engine::InputFeed::MoveMouse(ScreenOf(points[i]));
            world_.Step();
        }
        engine::InputFeed::ReleaseMouse(0, ScreenOf(points.back()));
        world_.Step();
    }
    void Tap(Vector2 at) { Drag({at}); }
    // A straight stroke of `count` points 0.1 apart along x from `from`.
    void Stroke(Vector2 from, int count = 5) {
        std::vector<Vector2> points;
        // Steps of 0.1 are above the recording distance of 0.05, so each point counts. The default
        // of five ends 0.4 to the right of the start.
        for (int i = 0; i < count; ++i) points.push_back({from.x + 0.1f * static_cast<float>(i), from.y});
        Drag(points);
    }
    void Fill(const std::string& part, const std::string& content) {
        Select("Bucket", content);
        // The tap goes to the centre of the part; a name other than "P" means Q. The bucket stays
        // selected afterwards, so a test that draws next has to call Select again.
        Tap({part == "P" ? -2.0f : 2.0f, 0});
    }

    testing_world::TestWorld world_{{{"Game", &BuildGameScene}}};
};

}  // namespace strokes_test
