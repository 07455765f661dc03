// The colouring book keeps only the pictures it shows decoded: paging through the whole album
// holds the pictures of the page on screen and its two neighbours at most, and a page whose
// pictures were given back and decoded again looks exactly as it did; the drawing screen holds
// the open picture only.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/render/sdl_draw_target.h"
#include "drawing/scroll_slider.h"
#include "drawing/shapes_manager.h"
#include "drawing_fixture.h"
#include "engine/render/render_pipeline.h"
#include "platform/render/texture.h"
#include "platform/screen.h"
#include "platform/ui/image.h"
#include "scenes/build_list.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {
namespace {

constexpr int kPictures = 9;
// The page on screen and one on either side.
constexpr int kMostDecoded = 3;

class AlbumPicturesTest : public DrawingTest {
protected:
    static const fs::path& BookRoot() {
        static const fs::path root =
            fs::temp_directory_path() / ("lexibo-album-pictures-" + std::to_string(::getpid()));
        return root;
    }
    static void SetUpTestSuite() {
        DrawingTest::SetUpTestSuite();
        desktop::InstallDefaultFont();
        std::vector<FixturePicture> pictures{{"FreeArea", 60, 60, {}}};
        for (int i = 1; i < kPictures; ++i) {
            pictures.push_back({"Picture" + std::to_string(i),
                                60,
                                60,
                                {{"Left", 4, 4, 24, 52, 0}, {"Right", 32, 4 + i, 24, 52 - i, 1}}});
        }
        WriteColouringPack(BookRoot(), pictures);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(BookRoot(), ignored);
        DrawingTest::TearDownTestSuite();
    }

    void OpenBook() {
        world.world().SetBuildList(BuildList(BookRoot()));
        world.Load("Album");
        InstallSilentAudio();
        world.Step(2);
        Settle();
    }
    ScrollSlider& Slider() const {
        auto* slider = FindObjectOfType<ScrollSlider>();
        EXPECT_NE(slider, nullptr);
        return *slider;
    }
    ShapesManager& Catalogue() const { return *ShapesManager::instance; }
    void Settle() {
        for (int frame = 0; frame < 600 && Slider().isLerping; ++frame) world.Step();
        world.Step();
    }
    // A page turn drawn half-way, while both pages are on screen, and once it rests.
    std::shared_ptr<Texture> Turn(const std::string& button) {
        Tap(button);
        world.Step(3);
        Frame(false);
        Settle();
        return Frame();
    }
    // The frame as the app draws it, with the pages exactly where the pager aims (it stops
    // gliding a few units short, by a distance that depends on where it came from).
    std::shared_ptr<Texture> Frame(bool resting = true) {
        auto* slider = FindObjectOfType<ScrollSlider>();
        if (slider && resting) {
            slider->scrollContent->SetAnchoredPosition(
                {slider->groupAnchoredPosition.x, slider->groupAnchoredPosition.y});
        }
        auto target = desktop::SdlDrawTarget::CreateOffscreen(Screen::width(), Screen::height());
        world.world().Extension<RenderPipeline>().Render(*target);
        return target->Capture();
    }
    Texture& OutlineOf(int shape) const {
        const auto& entry = Catalogue().shapes[static_cast<std::size_t>(shape)];
        return *entry->gameTemplate->GetComponent<Image>()->sprite->texture();
    }
};

TEST_F(AlbumPicturesTest, PagingThroughTheBookKeepsTheNeighboursDecodedOnlyAndAPageComesBackTheSame) {
    OpenBook();
    ASSERT_EQ(static_cast<int>(Catalogue().shapes.size()), kPictures);
    ASSERT_EQ(Slider().currentGroupIndex, 0);
    const auto first = Frame();
    EXPECT_FALSE(OutlineOf(0).released()) << "the page on screen was drawn from its picture";
    EXPECT_LE(Catalogue().DecodedPictures(), kMostDecoded);

    const auto turnTo = [this](int page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        auto frame = Turn(page > Slider().currentGroupIndex ? "NextGroup" : "PreviousGroup");
        EXPECT_EQ(Slider().currentGroupIndex, page);
        EXPECT_FALSE(OutlineOf(page).released());
        EXPECT_LE(Catalogue().DecodedPictures(), kMostDecoded);
        return frame;
    };
    for (int page = 1; page < kPictures; ++page) turnTo(page);
    EXPECT_TRUE(OutlineOf(0).released()) << "the first page is far behind";
    for (int page = kPictures - 2; page >= 0; --page) turnTo(page);
    const auto again = Frame();

    ASSERT_EQ(again->pixels().size(), first->pixels().size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first->pixels().size(); ++i)
        differing += first->pixels()[i] != again->pixels()[i];
    EXPECT_EQ(differing, 0u) << "the first page decoded again draws as it did";
}

TEST_F(AlbumPicturesTest, TheDrawingScreenKeepsTheOpenPictureOnly) {
    OpenBook();
    for (int page = 1; page <= 4; ++page) Turn("NextGroup");
    ASSERT_GE(Catalogue().DecodedPictures(), 2) << "the album showed the page it came from too";
    Tap("AlbumShapeEvent");
    ASSERT_TRUE(StepUntilScene("Game"));
    world.Step(2);
    Frame();
    EXPECT_EQ(Catalogue().lastSelectedShape, 4);
    EXPECT_EQ(Catalogue().DecodedPictures(), 1);
    EXPECT_FALSE(OutlineOf(4).released());
}

}  // namespace
}  // namespace drawing_testing
