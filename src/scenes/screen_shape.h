#pragma once
// A screen built in its portrait layout that takes a second, landscape one where the window is
// wide. Only places change: the rectangles of the parts it lists, the direction of its strips,
// what is shown only in one of the two, how its canvas scales and where its cameras look; so
// what the screen holds (a drawing, its zoom, the chosen tool) carries over a switch.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui.h"

// Where a rect transform sits in its parent.
struct Placement {
    engine::Vector2 anchorMin, anchorMax, pivot, size, position;
    static Placement Of(const engine::RectTransform& rect);
    void ApplyTo(engine::RectTransform& rect) const;
};

// Which way a strip scrolls and how its grid arranges the cells.
struct StripShape {
    bool horizontal = true, vertical = false;
    engine::GridLayoutGroup::Constraint constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    int count = 1;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft;
    bool fitWidth = true, fitHeight = false;
    static StripShape Of(const engine::ScrollRect& scroll, const engine::GridLayoutGroup& grid);
    void ApplyTo(engine::ScrollRect& scroll, engine::GridLayoutGroup& grid) const;
};

class ScreenShape : public engine::Component {
public:
    struct Placed {
        engine::Ref<engine::RectTransform> rect;
        Placement landscape;
        Placement portrait{};  // as built, taken at the first frame
    };
    struct Strip {
        engine::Ref<engine::ScrollRect> scroll;
        engine::Ref<engine::GridLayoutGroup> grid;
        StripShape landscape;
        StripShape portrait{};
    };
    // The cameras' pixel rectangles in the landscape layout, from the canvas's size in its own
    // units; the canvas covers the window.
    struct CameraFit {
        engine::Ref<engine::Camera> camera;
        std::function<engine::Rect(engine::Vector2 canvasSize)> area;
        float landscapeSizeScale = 0;  // orthographic size grows with the area's height when set
        engine::Rect portraitViewport{};
        float portraitSize = 0;
    };

    std::vector<Placed> placed;
    std::vector<Strip> strips;
    std::vector<engine::Ref<engine::GameObject>> landscapeOnly;
    std::vector<engine::Ref<engine::Image>> portraitOnly;
    std::vector<CameraFit> cameras;
    // The canvas the parts are on, whose size the cameras' rectangles come from.
    engine::Ref<engine::Canvas> canvas;
    // Its dialogs' canvases, by name (found at the first frame): in landscape they too cover the
    // window, so a dialog's dimmed backdrop takes every press.
    std::vector<std::string> dialogNames;
    // The camera whose rectangle the canvases cover in landscape: the whole window.
    engine::Ref<engine::Camera> windowCamera;

    // Wider than 4:3.
    static bool IsWide(int width, int height) { return 3 * width > 4 * height; }
    bool landscape() const { return landscape_; }

    void Start() override;
    void LateUpdate() override;

private:
    void Switch(bool landscape);
    void FitCameras();

    std::vector<engine::Ref<engine::Canvas>> dialogs_;
    bool landscape_ = false;
};
