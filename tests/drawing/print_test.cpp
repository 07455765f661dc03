// Printing on the desktop: the picture on screen (fills, strokes, outline; none of the screen
// around it) as a PNG of the page's own size in the user's pictures folder, a confirmation, the
// path in the log; behind the parental gate when it is on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/picture_printer.h"
#include "drawing/game_manager.h"
#include "drawing/web_print.h"
#include "drawing_fixture.h"
#include "engagement/parental_gate.h"
#include "platform/picture_printer.h"
#include "platform/render/texture.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace drawing_testing {
namespace {

namespace fs = std::filesystem;
using namespace engine;

// Runs the real PNG printer against a scratch pictures folder, which the environment variable
// points it to.
class PrintTest : public DrawingTest {
protected:
    PrintTest() {
        folder_ = fs::temp_directory_path() / ("lexibo-print-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        ::setenv("XDG_PICTURES_DIR", folder_.c_str(), 1);
        platform::Services::Install<platform::PicturePrinter>(std::make_shared<desktop::PngPicturePrinter>());
    }
    ~PrintTest() override {
        ::unsetenv("XDG_PICTURES_DIR");
        // Settings outlast a single test, so the gate is switched off again here, where it happens
        // even if an assertion ended the test early.
        Settings::SetFromFile("app.parental_gate", "false");
        // With an error code the removal reports failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::vector<fs::path> Printed() const {
        std::vector<fs::path> files;
        // The folder need not exist before the first print, and iterating over a missing one would
        // throw.
        if (!fs::exists(folder_ / "Lexibo")) return files;
        for (const auto& entry : fs::directory_iterator(folder_ / "Lexibo")) files.push_back(entry.path());
        return files;
    }
    // Apple: its left part filled blue, a green brush stroke across the right one.
    void ColourApple() {
        OpenGame();
        Manager().NextShape();
        world.Step();
        // The tool is tapped before its colour because the colours are not in the scene until a
        // tool shows them.
        Tap("Bucket");
        Tap("Blue");
        Click(ScreenOfPart("Left"));
        Tap("Brush");
        Tap("Green");
        Drag(ScreenOfPart("Right") + Vector2(-40, 0), ScreenOfPart("Right") + Vector2(40, 0));
        world.StepSeconds(2);
    }

    fs::path folder_;
};

TEST_F(PrintTest, PrintWritesThePictureAtItsOwnSizeWithItsFillsAndStrokesAndSaysSo) {
    ColourApple();
    Tap("PrintClickEvent");
    // No frame is stepped after the tap, so with the gate off the file has to be written within
    // the click itself.
    const auto files = Printed();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("Apple_", 0), 0u) << files[0];
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_TRUE(world.Logged(LogType::Log, "Printed the picture to " + files[0].string()));
    EXPECT_TRUE(world.Find("PrintConfirmation")) << "the confirmation shows";
    world.StepSeconds(2.5f);
    EXPECT_FALSE(world.Find("PrintConfirmation")) << "and goes again";

    const auto page = Texture::Load(files[0].string());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width(), 60);
    EXPECT_EQ(page->height(), 60);
    // Pixels from the bottom left; the fixture's parts span 4..28 and 32..56 from the top left.
    const Color left = page->GetPixel(16, 30), right = page->GetPixel(38, 30),
                stroke = page->GetPixel(44, 30);
    // x 30 falls between the parts, which end at 28 and begin at 32, so it shows the outline. The
    // corner lies outside both parts.
    const Color outline = page->GetPixel(30, 30), paper = page->GetPixel(1, 1);
    EXPECT_NEAR(left.b, 210 / 255.0f, 0.02f);
    EXPECT_NEAR(left.r, 30 / 255.0f, 0.02f);
    EXPECT_NEAR(right.r, 1, 0.02f) << "the unfilled part is the paper's white";
    EXPECT_NEAR(stroke.g, 180 / 255.0f, 0.03f);
    EXPECT_NEAR(stroke.r, 50 / 255.0f, 0.03f);
    EXPECT_LT(outline.r, 0.1f) << "the outline over everything";
    EXPECT_NEAR(paper.r, 1, 0.01f) << "no screen around the picture";
    EXPECT_NEAR(paper.g, 1, 0.01f);
}

TEST_F(PrintTest, WithTheParentalGateOnThePictureIsPrintedOnlyOnceAnAdultAnswers) {
    Settings::SetFromFile("app.parental_gate", "true");
    ColourApple();
    Tap("PrintClickEvent");
    world.Step();
    EXPECT_TRUE(Printed().empty());
    auto* gate = world.Find("ParentalGate")->GetComponent<ParentalGate>();
    ASSERT_TRUE(gate->isShowing());
    // Copies, so the loop keeps its digits even if the gate changes its own lists while they are
    // being entered.
    const std::vector<int> answer = gate->answer;
    const std::vector<int> keys = gate->shownNumbers;
    ASSERT_FALSE(answer.empty());
    for (std::size_t n = 0; n < answer.size(); ++n) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The digit at index i is on the button numbered i + 1. The search does not stop at a
            // match, so it relies on each digit being shown once.
            if (keys[i] == answer[n]) Tap("GateNumber-" + std::to_string(i + 1));
        }
        world.Step();
        // For an answer of three digits the expected counts are 0, 0 and 1: a partly entered
        // answer must not print.
        EXPECT_EQ(Printed().size(), n + 1 == answer.size() ? 1u : 0u) << "after digit " << n + 1;
    }
    EXPECT_EQ(Printed().size(), 1u);
}

}  // namespace
}  // namespace drawing_testing
