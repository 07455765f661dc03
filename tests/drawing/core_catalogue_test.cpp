// The shape catalogue and the kept canvases: live shapes built once per run under the shapes
// canvas, exact names, the blank page without its outline, duplicates that remove themselves.

#include "drawing/draw_canvas.h"
#include "drawing/shapes_canvas.h"
#include "drawing/shapes_manager.h"
#include "drawing_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "scenes/build_list.h"
#include "scenes/shape_catalogue.h"

using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

// Shape goes through the catalogue singleton on each call, so it returns whatever the entry holds
// at that moment: the template before the shapes canvas has replaced it, the live object
// afterwards.
class CatalogueTest : public DrawingTest {
protected:
    GameObject* Shape(int index) {
        return ShapesManager::instance->shapes[static_cast<std::size_t>(index)]->gameTemplate.get();
    }
};

TEST_F(CatalogueTest, EntriesBecomeInactiveLiveShapesUnderTheContainerOnce) {
    OpenGame();
    auto* container = ShapesCanvas::instance->shapesContainer.get();
    // This is an ASSERT because the loop below indexes entries 0 to 4 and must not run on a
    // shorter list.
    ASSERT_EQ(ShapesManager::instance->shapes.size(), 5u);
    const char* names[] = {"FreeArea", "Apple", "Ball", "Cat", "Duck"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Shape(i)->name, names[i]);
        EXPECT_FALSE(Shape(i)->isTemplate()) << i;
        EXPECT_EQ(Shape(i)->transform()->parent(), container) << i;
        // Only entry 0, the shape selected at the start, is active.
        EXPECT_EQ(Shape(i)->activeSelf(), i == 0) << i;
    }
    EXPECT_EQ(container->childCount(), 5);
    // The addresses are taken before the second load, so the comparisons below prove that the same
    // objects survived and were not rebuilt under the same names.
    auto* firstCanvas = ShapesCanvas::instance.get();
    auto* apple = Shape(1);
    world.Load("Game");
    // The second visit brings its own canvases and catalogue. These frames let the duplicates go
    // before the objects are counted.
    world.Step(2);
    EXPECT_EQ(ShapesCanvas::instance.get(), firstCanvas);
    EXPECT_EQ(Shape(1), apple);
    EXPECT_EQ(container->childCount(), 5);
    EXPECT_EQ(FindObjectsOfType<ShapesCanvas>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<DrawCanvas>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<ShapesManager>().size(), 1u);
}

TEST_F(CatalogueTest, TheBlankPageShowsNoOutlineAndTheOthersDo) {
    OpenGame();
    EXPECT_FALSE(Shape(0)->GetComponent<Image>()->enabled());
    // The blank page has only its paper to fill; the others their paper and their regions.
    ASSERT_NE(Shape(0)->transform()->Find("Parts"), nullptr);
    EXPECT_EQ(Shape(0)->transform()->Find("Parts")->childCount(), 1);
    EXPECT_NE(Shape(0)->transform()->Find("Parts/Paper"), nullptr);
    EXPECT_TRUE(Shape(1)->GetComponent<Image>()->enabled());
    // Three children: the paper plus the Left and Right regions that DefaultPictures gives each
    // picture except the blank one.
    EXPECT_EQ(Shape(1)->transform()->Find("Parts")->childCount(), 3);
}

TEST_F(CatalogueTest, AKeptCanvasLooksThroughTheNewVisitsDrawingCamera) {
    OpenGame();
    world.Load("Game");
    world.Step(2);
    // The camera is looked up after the second load, so a canvas that still held the camera of the
    // first visit would fail here.
    auto* camera = GameObject::Find("DrawCamera")->GetComponent<Camera>();
    EXPECT_EQ(ShapesCanvas::instance->GetComponent<Canvas>()->worldCamera.get(), camera);
    EXPECT_EQ(DrawCanvas::instance->GetComponent<Canvas>()->worldCamera.get(), camera);
}

TEST_F(CatalogueTest, ASecondCatalogueRemovesItselfAndTheIndexStays) {
    OpenGame();
    // Index 3 differs from the starting shape 0, so a fresh catalogue taking over would show up as
    // a lost selection.
    ShapesManager::instance->lastSelectedShape = 3;
    auto* kept = ShapesManager::instance.get();
    world.Load("Game");
    world.Step(2);
    EXPECT_EQ(ShapesManager::instance.get(), kept);
    EXPECT_EQ(ShapesManager::instance->lastSelectedShape, 3);
}

TEST_F(CatalogueTest, ACanvasWithoutContainerSaysSoAndKeepsTheTemplates) {
    auto list = BuildList(PackRoot());
    // The extra scene is built by its own function. The canvas is added without setting
    // shapesContainer, while the catalogue is complete, so the container is the one thing that is
    // absent.
    list.push_back({"Bare", [] {
                        AddShapeCatalogue(PackRoot());
                        GameObject::CreateUI("ShapesCanvas")->AddComponent<ShapesCanvas>();
                    }});
    world.world().SetBuildList(std::move(list));
    world.Load("Bare");
    EXPECT_TRUE(world.Logged(LogType::Error, "Shapes Container is undefined"));
    // With no container to put them under, the entries are not turned into live shapes and still
    // refer to their templates.
    EXPECT_TRUE(Shape(1)->isTemplate());
}

TEST_F(CatalogueTest, AnEmptyCatalogueWarnsAndStillClearsTheContainer) {
    auto list = BuildList(PackRoot());
    list.push_back({"Empty", [] {
                        GameObject::Create("ShapesManager")->AddComponent<ShapesManager>();
                        auto* canvas = GameObject::CreateUI("ShapesCanvas");
                        auto* container = GameObject::CreateUI("Shapes", canvas->transform());
                        // The leftover child gives the clearing something to remove; without it a
                        // child count of 0 would prove nothing.
                        GameObject::CreateUI("Leftover", container->transform());
                        // The container is assigned after AddComponent returns, so the canvas has
                        // to read it later than the moment it is added.
                        canvas->AddComponent<ShapesCanvas>()->shapesContainer = container->transform();
                    }});
    world.world().SetBuildList(std::move(list));
    world.Load("Empty");
    // The frame lets the removal of the leftover child take effect before the children are
    // counted.
    world.Step();
    EXPECT_TRUE(world.Logged(LogType::Warning, "No Shapes Found in the list"));
    EXPECT_EQ(ShapesCanvas::instance->shapesContainer->childCount(), 0);
}

}  // namespace
}  // namespace drawing_testing
