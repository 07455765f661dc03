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

// Stands in for the screen and keeps the vertices and strokes a preview sends, so tests can check
// colours and positions without rendering. Geometry and strokes go to separate lists because a
// stroke arrives uncut, with the rectangle that cuts it, while geometry is expected to lie inside
// the picture already.
class RecordingPainter : public UiPainter {
public:
    struct Call {
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
    };
    // The texture is dropped, so a recorded call tells where and in which colour something was
    // drawn, not with which image.
    void DrawGeometry(const Texture*, std::vector<Vertex2D> vertices,
                      const std::vector<int>& indices) override {
        calls.push_back({std::move(vertices), indices});
    }
    void DrawText(const Font*, int, std::string_view, const Rect&, TextAnchor, const Color&) override {}
    void DrawStroke(const StrokeGeometry& stroke, const Rect& clip) override {
        strokes.push_back({stroke, clip});
    }

    // Allows for rounding between bytes and floats: one byte step is about 0.004, so two steps
    // (0.008) still match and three (0.012) do not. Alpha is not compared.
    static bool Near(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    }
    // Searches strokes as well as geometry, since a bucket fill and a marker line may reach the
    // painter by different calls.
    bool AnyVertexColoured(const Color& color) const {
        for (const auto& call : calls) {
            for (const auto& v : call.vertices) {
                if (Near(v.color, color)) return true;
            }
        }
        for (const auto& stroke : strokes) {
            for (const auto& point : stroke.geometry.points) {
                if (Near(point.color, color)) return true;
            }
        }
        return false;
    }
    struct Stroke {
        StrokeGeometry geometry;
        Rect clip;
    };
    std::vector<Call> calls;
    std::vector<Stroke> strokes;
};

class AlbumAfterDrawingTest : public DrawingTest {
protected:
    void OpenAlbum() {
        world.Load("Album");
        InstallSilentAudio();
        world.Step(3);
        Settle();
    }
    // Does nothing when the scene has no pager, and stops after 600 frames even if the pager still
    // glides.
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
            // The preview sits two levels below its thumbnail, and the thumbnail is the object
            // that carries the number.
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
        // The height stays that of the left part, so the line runs level and leaves the picture
        // through its right edge.
        Drag(ScreenOfPart("Left"), {715, ScreenOfPart("Left").y});
        world.StepSeconds(1);
    }
};

const Color kBlue = Color::FromBytes(30, 70, 210);
const Color kGreen = Color::FromBytes(50, 180, 60);

// Fills and draws on the second picture, goes back to the album and checks what its thumbnail
// paints. The second picture has index 1 in the catalogue and in Contents, but its thumbnail is
// Shape-2 because thumbnail numbers start at 1.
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
    // The picture is square, so the shorter side decides: in a cell of 200 by 300 the side is 200,
    // and the picture spans 100 either way from the centre, leaving 50 free above and below.
    const float side = std::min(area.width, area.height);
    const Vector2 centre = area.center();
    float right = -1e9f;
    for (const auto& call : painter.calls) {
        for (const auto& v : call.vertices) {
            EXPECT_GE(v.position.x, centre.x - side / 2 - 0.01f);
            EXPECT_LE(v.position.x, centre.x + side / 2 + 0.01f);
            EXPECT_GE(v.position.y, centre.y - side / 2 - 0.01f);
            EXPECT_LE(v.position.y, centre.y + side / 2 + 0.01f);
        }
    }
    // The stroke is one shape, cut at the picture's edge.
    ASSERT_EQ(painter.strokes.size(), 1u);
    const auto& stroke = painter.strokes[0];
    EXPECT_NEAR(stroke.clip.xMin(), centre.x - side / 2, 0.01f);
    EXPECT_NEAR(stroke.clip.xMax(), centre.x + side / 2, 0.01f);
    EXPECT_NEAR(stroke.clip.yMin(), centre.y - side / 2, 0.01f);
    EXPECT_NEAR(stroke.clip.yMax(), centre.y + side / 2, 0.01f);
    // Looks at the raw points, not the cut result. If they already ended at the edge, the clip
    // checks above would prove nothing about cutting.
    for (const auto& point : stroke.geometry.points) right = std::max(right, point.position.x);
    EXPECT_GT(right, centre.x + side / 2) << "the stroke runs past the edge that cuts it";
    // The live shape and its drawing stay where the drawing screen keeps them.
    EXPECT_FALSE(ShapesManager::instance->shapes[1]->gameTemplate->activeSelf());
    // The one stroke is still a child of the live contents, so building the thumbnail did not move
    // it away.
    EXPECT_EQ(Contents(1)->transform()->childCount(), 1);
}

// Draws the same green line as the test above and undoes it, so any green left in the preview can
// come only from a stroke that undo failed to hide.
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
    // The album makes the drawing contents, empty until something is drawn.
    ASSERT_TRUE(preview->drawing);
    EXPECT_EQ(preview->drawing->transform()->childCount(), 0);
    const RecordingPainter painter = Paint(*preview);
    // An extra call here would mean that something is painted for a drawing that is still empty.
    EXPECT_EQ(painter.calls.size(), 3u) << "the paper and the two parts";
    EXPECT_TRUE(painter.AnyVertexColoured(Color::white()));
}

// The drawing screen and the album share lastSelectedShape. Two steps on from index 0 give 2,
// which the album shows as page index 2 and as "3/5" in its label, counting from 1.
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
    // The index alone could be right while another picture is open, so the template itself has to
    // be active.
    EXPECT_TRUE(ShapesManager::instance->shapes[2]->gameTemplate->activeSelf());
}

}  // namespace
}  // namespace drawing_testing
