// The album around the drawing screen: thumbnails show the picture as the child left it, with
// its fills and strokes, and the album opens where the drawing screen left the book.

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/scroll_slider.h"
#include "drawing/shapes_manager.h"
#include "drawing/table_shape_preview.h"
#include "drawing_fixture.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_painter.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

class RecordingPainter : public UiPainter {
public:
    struct Call {
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
    };
    void DrawGeometry(const Texture*, std::vector<Vertex2D> vertices,
                      const std::vector<int>& indices) override {
        calls.push_back({std::move(vertices), indices});
    }
    void DrawText(const Font*, int, std::string_view, const Rect&, TextAnchor, const Color&) override {}

    bool AnyVertexColoured(const Color& color) const {
        for (const auto& call : calls) {
            for (const auto& v : call.vertices) {
                if (std::abs(v.color.r - color.r) < 0.01f && std::abs(v.color.g - color.g) < 0.01f &&
                    std::abs(v.color.b - color.b) < 0.01f)
                    return true;
            }
        }
        return false;
    }
    std::vector<Call> calls;
};

class AlbumAfterDrawingTest : public DrawingTest {
protected:
    void OpenAlbum() {
        world.Load("Album");
        InstallSilentAudio();
        world.Step(3);
        Settle();
    }
    void Settle() {
        auto* slider = FindObjectOfType<ScrollSlider>();
        for (int frame = 0; frame < 600 && slider && slider->isLerping; ++frame) world.Step();
    }
    void BackToAlbum() {
        Tap("LoadAlbumScene");
        ASSERT_TRUE(StepUntilScene("Album"));
        world.Step(3);
        Settle();
    }
    // The preview of thumbnail Shape-{number}, wherever its page is.
    TableShapePreview* PreviewOf(int number) const {
        for (auto* preview : FindObjectsOfType<TableShapePreview>()) {
            if (preview->transform()->parent()->parent()->gameObject()->name ==
                "Shape-" + std::to_string(number))
                return preview;
        }
        return nullptr;
    }
    RecordingPainter Paint(const TableShapePreview& preview) const {
        RecordingPainter painter;
        preview.Paint(painter);
        return painter;
    }
    // A stroke that runs from the left part past the picture's right edge.
    void DrawPastTheEdge() {
        Tap("Marker");
        Tap("Green");
        Drag(ScreenOfPart("Left"), {715, ScreenOfPart("Left").y});
        world.StepSeconds(1);
    }
};

const Color kBlue = Color::FromBytes(30, 70, 210);
const Color kGreen = Color::FromBytes(50, 180, 60);

TEST_F(AlbumAfterDrawingTest, AThumbnailShowsTheFillsAndStrokesWithinThePicture) {
    OpenGame();
    Manager().NextShape();
    world.Step();
    Tap("Bucket");
    Tap("Blue");
    Click(ScreenOfPart("Left"));
    world.StepSeconds(1);
    DrawPastTheEdge();
    BackToAlbum();

    EXPECT_EQ(FindObjectOfType<ScrollSlider>()->currentGroupIndex, 1);
    const TableShapePreview* preview = PreviewOf(2);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->shape, ShapesManager::instance->shapes[1]->gameTemplate);
    const RecordingPainter painter = Paint(*preview);
    EXPECT_TRUE(painter.AnyVertexColoured(kBlue)) << "the filled part";
    EXPECT_TRUE(painter.AnyVertexColoured(kGreen)) << "the stroke";

    // Square pictures in a taller cell: everything lies in the centred square the outline takes.
    const Rect area = preview->rectTransform()->rect();
    const float side = std::min(area.width, area.height);
    const Vector2 centre = area.center();
    float right = -1e9f;
    for (const auto& call : painter.calls) {
        for (const auto& v : call.vertices) {
            EXPECT_GE(v.position.x, centre.x - side / 2 - 0.01f);
            EXPECT_LE(v.position.x, centre.x + side / 2 + 0.01f);
            EXPECT_GE(v.position.y, centre.y - side / 2 - 0.01f);
            EXPECT_LE(v.position.y, centre.y + side / 2 + 0.01f);
            right = std::max(right, v.position.x);
        }
    }
    EXPECT_NEAR(right, centre.x + side / 2, 0.01f) << "the stroke is cut at the picture's edge";
    // The live shape and its drawing stay where the drawing screen keeps them.
    EXPECT_FALSE(ShapesManager::instance->shapes[1]->gameTemplate->activeSelf());
    EXPECT_EQ(Contents(1)->transform()->childCount(), 1);
}

TEST_F(AlbumAfterDrawingTest, AStrokeTakenBackByUndoIsNotShown) {
    OpenGame();
    Manager().NextShape();
    world.Step();
    DrawPastTheEdge();
    Tap("UndoButton");
    world.Step();
    BackToAlbum();
    const RecordingPainter painter = Paint(*PreviewOf(2));
    EXPECT_FALSE(painter.AnyVertexColoured(kGreen));
}

TEST_F(AlbumAfterDrawingTest, BeforeTheFirstVisitThumbnailsShowTheWhiteParts) {
    OpenAlbum();
    const TableShapePreview* preview = PreviewOf(2);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->drawing);
    const RecordingPainter painter = Paint(*preview);
    EXPECT_EQ(painter.calls.size(), 2u) << "the two parts";
    EXPECT_TRUE(painter.AnyVertexColoured(Color::white()));
}

TEST_F(AlbumAfterDrawingTest, TheAlbumOpensAtThePictureTheDrawingScreenLeftOn) {
    OpenGame();
    Tap("NextButtonClickEvent");
    Tap("NextButtonClickEvent");
    world.Step();
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 2);
    BackToAlbum();
    EXPECT_EQ(FindObjectOfType<ScrollSlider>()->currentGroupIndex, 2);
    EXPECT_EQ(world.Find("CurrentGroupText")->GetComponent<Text>()->text, "3/5");

    // And the draw button opens that picture again.
    Tap("AlbumShapeEvent");
    ASSERT_TRUE(StepUntilScene("Game"));
    world.Step(2);
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 2);
    EXPECT_TRUE(ShapesManager::instance->shapes[2]->gameTemplate->activeSelf());
}

}  // namespace
}  // namespace drawing_testing
