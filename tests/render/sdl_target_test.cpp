/*
 * Checks the SDL draw target: loading and saving images, caching uploaded textures and laid-out
 * texts, placing and wrapping text, clipping and tiling. Some tests draw a scene through the
 * pipeline with Render, others call the target directly with Clear, DrawText or SetClip and then
 * read it back with Capture. Cache tests depend on frame boundaries, because entries are dropped
 * as frames pass and not at the moment they fall out of use. Text is judged by where its bright
 * pixels land, never by exact glyph shapes.
 */
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "render_fixture.h"

namespace {

using engine::Color;
using engine::TextAnchor;
using render_testing::Near;
using render_testing::RenderTest;

// Adds the image loader, the default font and a scratch folder to the base scene. The folder is
// only named here; a test that writes files has it created, and removing a folder that was never
// made is not an error.
class SdlTargetTest : public RenderTest {
protected:
    void SetUp() override {
        // The base has to run first, since it loads the world and creates the target and camera
        // that the tests use.
        RenderTest::SetUp();
        desktop::InstallImageLoader();
        desktop::InstallDefaultFont();
        // The process id keeps test processes running at the same time from deleting each other's
        // files.
        folder_ = std::filesystem::temp_directory_path() / ("lexibo-render-" + std::to_string(getpid()));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(SdlTargetTest, AMissingImageLogsAnErrorNamingIt) {
    world_.ExpectLogged("Cannot load the image /nowhere/missing-letter.png");
    EXPECT_EQ(engine::Texture::Load("/nowhere/missing-letter.png"), nullptr);
    EXPECT_TRUE(world_.console().ContainsText("/nowhere/missing-letter.png"));
}

TEST_F(SdlTargetTest, ScreenshotsAreReadableImagesOfTheFrame) {
    AddSprite("Left", {-2, 0, 0}, 4, Color::red());
    Render();
    // Neither the scratch folder nor "shots" exists yet, so saving also has to create the missing
    // parent folders.
    const std::string path = (folder_ / "shots" / "frame.png").string();
    ASSERT_TRUE(target_->SaveScreenshot(path));
    const auto loaded = engine::Texture::Load(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), render_testing::kSize);
    // The sprite spans x from -4 to 0, exactly the left half, so red at -2 and black at 2 also
    // show that the image was not mirrored on its way through the file.
    EXPECT_TRUE(Near(At(*loaded, -2, 0), Color::red()));
    EXPECT_TRUE(Near(At(*loaded, 2, 0), Color::black()));
}

TEST_F(SdlTargetTest, AScreenshotThatCannotBeWrittenNamesTheFile) {
    world_.ExpectLogged("inside.png: Not a directory");
    const std::string blocked = (folder_ / "file").string();
    std::filesystem::create_directories(folder_);
    // An ordinary file stands where the path needs a folder, which makes the write fail with the
    // "Not a directory" reason expected above.
    std::FILE* f = std::fopen(blocked.c_str(), "w");
    std::fclose(f);
    EXPECT_FALSE(target_->SaveScreenshot(blocked + "/inside.png"));
    EXPECT_TRUE(world_.console().ContainsText(blocked + "/inside.png"));
}

TEST_F(SdlTargetTest, ATextureIsUploadedAgainWhenItsRevisionChanges) {
    auto* sprite = AddSprite("Changing", {0, 0, 0}, 4, Color::white());
    auto texture = std::make_shared<engine::Texture>(2, 2);
    texture->Fill(Color::red());
    // Two pixels at 0.5 pixels per unit make the sprite 4 units wide.
    sprite->sprite = engine::Sprite::Create(texture, 0.5f);
    EXPECT_TRUE(Near(At(*Render(), 0, 0), Color::red()));

    // Fill changes only the texture's own pixels. The copy already uploaded stays in use until
    // Apply marks the texture as changed, so the next frame is still red.
    texture->Fill(Color::green());
    EXPECT_TRUE(Near(At(*Render(), 0, 0), Color::red())) << "no Apply yet: the upload stands";
    texture->Apply();
    EXPECT_TRUE(Near(At(*Render(), 0, 0), Color::green()));
}

TEST_F(SdlTargetTest, TexturesRowZeroIsTheBottom) {
    auto* sprite = AddSprite("Halves", {0, 0, 0}, 4, Color::white());
    auto texture = std::make_shared<engine::Texture>(4, 4);
    // Point filtering keeps the border between the two colours sharp instead of blending them.
    texture->filterMode = engine::FilterMode::Point;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, y < 2 ? Color::red() : Color::blue());
    }
    // At one pixel per unit the sprite spans y from -2 to 2. Rows 0 and 1 are red and fill the
    // lower half, rows 2 and 3 are blue and fill the upper half.
    sprite->sprite = engine::Sprite::Create(texture, 1);
    const auto frame = Render();
    EXPECT_TRUE(Near(At(*frame, 0, -1), Color::red()));
    EXPECT_TRUE(Near(At(*frame, 0, 1), Color::blue()));
}

TEST_F(SdlTargetTest, UploadsOfDeadTexturesAreDropped) {
    auto* sprite = AddSprite("Short-lived", {0, 0, 0}, 1, Color::white());
    Render();
    EXPECT_EQ(target_->cachedTextureCount(), 1u);
    // The sprite held the last reference to its texture, so the texture dies here. The cache must
    // not keep it alive itself, and its entry is gone after the next frame.
    sprite->sprite.reset();
    Render();
    EXPECT_EQ(target_->cachedTextureCount(), 0u);
}

// The flags are compared for equality, so false demands that the ink keeps away from that side.
// Centred text has all four false.
struct AlignCase {
    TextAnchor anchor;
    bool left, right, top, bottom;  // which side of the area the ink hugs
};

// The enum value is the index, so this list must follow the order of TextAnchor: row by row from
// the top, left to right. The names also become test names, which is why they hold only letters.
const char* AnchorName(TextAnchor anchor) {
    static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names[static_cast<int>(anchor)];
}

// The parameter comes from WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class TextAlignment : public SdlTargetTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, TextSitsInsideItsAreaWhereTheAnchorSays) {
    target_->Clear(Color::black());
    const engine::Rect area(4, 4, 56, 56);
    target_->DrawText(nullptr, 12, "Ab", area, GetParam().anchor, Color::white());
    const auto frame = target_->Capture();
    // The limits start inverted, so any lit pixel replaces them. If nothing was drawn, maxX stays
    // at -1 and the assertion after the loop stops the test.
    int minX = 64, maxX = -1, minY = 64, maxY = -1;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // White text on black makes one channel enough, and the threshold leaves out the faint
            // edges of smoothed glyphs.
            if (frame->GetPixel(x, y).r < 0.5f) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
    }
    ASSERT_GE(maxX, 0) << "no text drawn";
    EXPECT_GE(minX, 4);
    EXPECT_LT(maxX, 60);
    EXPECT_GE(minY, 4);
    EXPECT_LT(maxY, 60);
    // The area covers pixels 4 to 59. Ink hugs a side when it starts within 8 pixels of the left
    // or right edge, or within 10 of the top or bottom, where a line may leave blank space around
    // its glyphs. Rows count from the bottom, so a large maxY means the top.
    EXPECT_EQ(minX < 12, GetParam().left);
    EXPECT_EQ(maxX > 51, GetParam().right);
    EXPECT_EQ(maxY > 49, GetParam().top);
    EXPECT_EQ(minY < 14, GetParam().bottom);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, true, false, true, false},
                                           AlignCase{TextAnchor::MiddleCenter, false, false, false, false},
                                           AlignCase{TextAnchor::LowerRight, false, true, false, true}),
                         [](const auto& param) { return std::string(AnchorName(param.param.anchor)); });

// The area left over beside the text goes to the side opposite the anchor, or half to each.
TEST_F(SdlTargetTest, TextBoundsSitAtTheAnchorsSideOrInTheMiddle) {
    const engine::Rect area(4, 4, 56, 56);
    for (int index = 0; index < 9; ++index) {
        const auto anchor = static_cast<TextAnchor>(index);
        const engine::Rect box = target_->TextBounds(nullptr, 12, "Ab", area, anchor);
        ASSERT_GT(box.width, 0) << AnchorName(anchor);
        // The index splits into a column from the left and a row from the bottom, each 0 to 2, and
        // half of that is the share of spare space before the box. LowerCenter is 7: column 1 puts
        // half the spare width on its left, and row 0 leaves it on the area's lower edge.
        const float column = static_cast<float>(index % 3), fromBottom = static_cast<float>(2 - index / 3);
        EXPECT_NEAR(box.x, area.x + (area.width - box.width) * column / 2, 1) << AnchorName(anchor);
        EXPECT_NEAR(box.y, area.y + (area.height - box.height) * fromBottom / 2, 1) << AnchorName(anchor);
    }
}

// Kept while drawn; gone once nobody drew it for 120 frames.
TEST_F(SdlTargetTest, TextsNobodyDrawsForAWhileAreDropped) {
    // BeginFrame and EndFrame mark the frames by which idle time is counted, so an empty pair ages
    // the cached text by one frame.
    const auto frame = [this](bool withText) {
        target_->BeginFrame();
        if (withText)
            target_->DrawText(nullptr, 12, "Ab", {4, 4, 56, 56}, TextAnchor::UpperLeft, Color::white());
        target_->EndFrame();
    };
    frame(true);
    ASSERT_EQ(target_->cachedTextCount(), 1u);
    for (int i = 0; i < 120; ++i) frame(false);
    EXPECT_EQ(target_->cachedTextCount(), 1u) << "still within its 120 idle frames";
    // This is the 121st frame without the text, the first one past the limit.
    frame(false);
    EXPECT_EQ(target_->cachedTextCount(), 0u);
}

TEST_F(SdlTargetTest, LongTextWrapsAtTheAreaWidth) {
    // Measuring takes no area, so this is the size of a single unwrapped line, and line.y is its
    // height.
    const engine::Vector2 line = target_->MeasureText(nullptr, 12, "word word word word");
    EXPECT_GT(line.x, 60);
    target_->Clear(Color::black());
    target_->DrawText(nullptr, 12, "word word word word", {0, 0, 64, 64}, TextAnchor::UpperLeft,
                      Color::white());
    const auto frame = target_->Capture();
    int rows = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (frame->GetPixel(x, y).r > 0.5f) {
                // Each pixel row with ink counts once, however many pixels are lit. One line
                // cannot light more rows than its own height, so a larger count means that the
                // text wrapped.
                ++rows;
                break;
            }
        }
    }
    EXPECT_GT(static_cast<float>(rows), line.y) << "more than one line of ink";
}

TEST_F(SdlTargetTest, AMissingFontIsAnErrorNamingItAndTheTextIsSkipped) {
    world_.ExpectLogged("Cannot open the font /nowhere/NoSuchFont.ttf");
    const engine::Font missing("/nowhere/NoSuchFont.ttf");
    target_->Clear(Color::black());
    target_->DrawText(&missing, 12, "Hello", {0, 0, 64, 64}, TextAnchor::MiddleCenter, Color::white());
    // Drawing again with the same font shows that the failure is remembered, because the count
    // below allows only one message.
    target_->DrawText(&missing, 12, "Again", {0, 0, 64, 64}, TextAnchor::MiddleCenter, Color::white());
    int errors = 0;
    for (const auto& entry : world_.console().Captured()) {
        if (entry.message.find("/nowhere/NoSuchFont.ttf") != std::string::npos) ++errors;
    }
    EXPECT_EQ(errors, 1) << "one error, not one per frame";
    // A font that cannot be opened measures as zero, so callers get a usable size and no
    // exception.
    EXPECT_EQ(target_->MeasureText(&missing, 12, "Hello"), engine::Vector2::zero());
    EXPECT_TRUE(Near(target_->Capture()->GetPixel(32, 32), Color::black()));
}

TEST_F(SdlTargetTest, ClipLimitsDrawingAndClearing) {
    target_->Clear(Color::black());
    target_->SetClip(engine::Rect(0, 0, 32, 64));
    // Clearing respects the clip too: only columns 0 to 31 turn red. The clip is lifted before
    // reading back, and the right half still holds the black from the first clear.
    target_->Clear(Color::red());
    target_->SetClip(std::nullopt);
    const auto frame = target_->Capture();
    EXPECT_TRUE(Near(frame->GetPixel(10, 10), Color::red()));
    EXPECT_TRUE(Near(frame->GetPixel(50, 10), Color::black()));
}

TEST_F(SdlTargetTest, RepeatingTexturesTileAlongALine) {
    auto texture = std::make_shared<engine::Texture>(4, 4);
    texture->filterMode = engine::FilterMode::Point;
    // The line is 8 units long, so the texture has to repeat eight times along it rather than
    // stretch its last column.
    texture->wrapMode = engine::WrapMode::Repeat;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x < 2 ? Color::red() : Color::blue());
    }
    auto* line = engine::GameObject::Create("Dashes")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{-4, 0}, {4, 0}});
    line->startWidth = line->endWidth = 1;
    line->textureMode = engine::LineTextureMode::Tile;
    line->material()->mainTexture = texture;
    const auto frame = Render();
    // One tile per unit of length: red then blue halves, again and again.
    for (float x : {-3.75f, -1.75f, 0.25f, 2.25f}) EXPECT_TRUE(Near(At(*frame, x, 0), Color::red())) << x;
    // Tiles start at x = -4. The point -3.75 is a quarter into its tile and falls on the red
    // columns, while -3.25 is three quarters in and falls on the blue ones.
    for (float x : {-3.25f, -1.25f, 0.75f, 2.75f}) EXPECT_TRUE(Near(At(*frame, x, 0), Color::blue())) << x;
}

}  // namespace
