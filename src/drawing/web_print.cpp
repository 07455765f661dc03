#include "drawing/web_print.h"

#include <vector>

#include "drawing/drawing_contents.h"
#include "drawing/picture_keeper.h"
#include "drawing/picture_view.h"
#include "drawing/shape_on_screen.h"
#include "drawing/shapes_manager.h"
#include "engagement/parental_gate.h"
#include "platform/picture_printer.h"
#include "platform/render/camera.h"
#include "platform/services.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

using namespace engine;

namespace {

// Hands the renderers' drawing to the page: from the screen space of a stand-in camera onto the
// page, which the outline fills.
class PageTarget : public MappedTarget {
public:
    PageTarget(DrawTarget& page, const PictureMapping& mapping) : MappedTarget(mapping), page_(page) {}

    int width() const override { return page_.width(); }
    int height() const override { return page_.height(); }

    void DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices,
                      const std::vector<int>& indices) override {
        // Only the vertices are mapped; the indices refer to them by position and stay valid as
        // they are.
        page_.DrawGeometry(texture, Placed(vertices), indices);
    }

    void DrawStroke(const StrokeGeometry& stroke) override {
        StrokeGeometry placed = Placed(stroke);
        // The ids are cleared, so the placed copy carries no link to the strokes on screen, and
        // both bounds are widened to the whole page: {0, 0, 800, 600} on a page of 800 by 600.
        placed.id = 0;
        placed.previousId = 0;
        placed.bounds = {0, 0, static_cast<float>(page_.width()), static_cast<float>(page_.height())};
        placed.changedBounds = placed.bounds;
        page_.DrawStroke(placed);
    }

private:
    DrawTarget& page_;
};

// The outline over everything, as the drawing screen shows it.
void DrawOutline(DrawTarget& page, const Image& outline) {
    // A disabled outline is not drawn, though its sprite still sets the page size in PrintPicture.
    if (!outline.enabled() || !outline.sprite) return;
    const float w = static_cast<float>(page.width()), h = static_cast<float>(page.height());
    const Rect uv = outline.sprite->uvRect();
    // Four page corners with the matching corners of the sprite's texture area; the two triangles
    // share the diagonal from {0, 0} to {w, h}.
    const std::vector<Vertex2D> quad{{{0, 0}, outline.color, uv.min()},
                                     {{0, h}, outline.color, {uv.xMin(), uv.yMax()}},
                                     {{w, h}, outline.color, uv.max()},
                                     {{w, 0}, outline.color, {uv.xMax(), uv.yMin()}}};
    page.DrawGeometry(outline.sprite->texture().get(), quad, {0, 1, 2, 0, 2, 3});
}

// Null when there is no catalogue, when the selected index lies outside the list, or when the
// entry or its template is empty.
GameObject* ShapeOnScreen() {
    auto* catalogue = ShapesManager::instance.get();
    if (!catalogue) return nullptr;
    const int index = catalogue->lastSelectedShape;
    if (index < 0 || index >= static_cast<int>(catalogue->shapes.size())) return nullptr;
    const auto& shape = catalogue->shapes[static_cast<std::size_t>(index)];
    return shape ? shape->gameTemplate.get() : nullptr;
}

}  // namespace

void WebPrint::Awake() {
    // The name must match the strings PrintPicture gives to Invoke and CancelInvoke.
    RegisterOperation("HideConfirmation", [this] {
        if (confirmation) confirmation->SetActive(false);
    });
}

void WebPrint::Start() {
    isRunning = false;
    if (confirmation) confirmation->SetActive(false);
}

void WebPrint::PrintScreen() {
    // Tested before the gate, so nobody has to pass it for a print that cannot happen.
    if (!platform::Services::Get<platform::PicturePrinter>()) {
        Debug::LogError(
            "Print feature works only in the online web application, \nyou need to export your web "
            "application "
            "and "
            "deploy it online to your server and test");
        return;
    }
    // The gate may answer after this component is gone, so the callback holds a Ref and tests it
    // instead of using a bare `this`.
    const Ref<WebPrint> self(this);
    ParentalGate::Guard([self] {
        if (self) self->PrintPicture();
    });
}

std::string WebPrint::PrintPicture() {
    auto* printer = platform::Services::Get<platform::PicturePrinter>();
    GameObject* shape = ShapeOnScreen();
    const RectTransform* shapeRect = shape ? shape->transform()->asRect() : nullptr;
    const auto* outline = shape ? shape->GetComponent<Image>() : nullptr;
    // Tested again here because this method can also be called directly, without PrintScreen's
    // check.
    if (!printer || !shapeRect || !outline || !outline->sprite) return {};
    // The page's own resolution: the outline's pixels.
    const Vector2 pixels = outline->sprite->rect().size();
    // Adding 0.5 before the cast rounds to the nearest pixel: 1023.6 becomes 1024.
    const int width = static_cast<int>(pixels.x + 0.5f), height = static_cast<int>(pixels.y + 0.5f);
    const Rect source = OutlineArea(shapeRect->rect(), outline);
    if (source.width <= 0 || source.height <= 0) return {};
    DrawingContents* contents = ContentsOfShapeOnScreen();

    isRunning = true;
    std::string problem;
    const std::string path = printer->Print(
        KeptNameOf(shape->name), width, height,
        [&](DrawTarget& page) {
            // The mapping and each Draw call must use the same camera, since the mapping undoes
            // the projection the renderers apply.
            const Camera standIn;
            const PictureMapping mapping(standIn, *shape->transform(), source,
                                         {0, 0, static_cast<float>(width), static_cast<float>(height)});
            PageTarget target(page, mapping);
            for (Renderer* renderer : ShownRenderers(*shape, contents ? contents->gameObject() : nullptr))
                renderer->Draw(target, standIn);
            // Goes straight to `page`, as its corners are already page pixels, and comes last to
            // lie over fills and strokes.
            DrawOutline(page, *outline);
        },
        problem);
    isRunning = false;
    if (path.empty()) {
        Debug::LogWarning("The picture could not be printed: " + problem);
        return {};
    }
    Debug::Log("Printed the picture to " + path);
    if (confirmation) {
        confirmation->SetActive(true);
        // A second print while the message is still up drops the old timer, so the full display
        // time starts anew.
        CancelInvoke("HideConfirmation");
        Invoke("HideConfirmation", confirmationSeconds);
    }
    return path;
}

void WebPrint::HideObjects() {
    for (const auto& object : objects) {
        if (object) object->gameObject()->SetActive(false);
    }
}

// Activates each listed object that still exists, even one that was inactive before HideObjects.
void WebPrint::ShowObjects() {
    for (const auto& object : objects) {
        if (object) object->gameObject()->SetActive(true);
    }
}

namespace {
const engine::StaticReset webPrintStatics = engine::ResetToInitial(WebPrint::isRunning);
}  // namespace

}  // namespace Quillon::Pictura::Logic
