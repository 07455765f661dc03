#pragma once
// The colouring book in a test world: a small pack of pictures written once per test program
// (the blank page "FreeArea" and four pictures of two parts each), the run-long state of the
// drawing side reset before every test (each test is a fresh launch), a 720x1280 desktop screen,
// and helpers to open "Game", tap controls and press or drag on the picture through the input
// state.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "support/test_world.h"

namespace Quillon::Pictura::Logic {
class GameManager;
class DrawingContents;
class Tool;
}  // namespace Quillon::Pictura::Logic

namespace drawing_testing {

// A region of a fixture picture, in outline pixels from the top left.
struct FixturePart {
    std::string name;
    int left, top, width, height;
    int sortingOrder = 0;
};

struct FixturePicture {
    std::string name;
    int width = 60, height = 60;
    std::vector<FixturePart> parts;
};

// "FreeArea", then "Apple", "Ball", "Cat", "Duck", each split into "Left" and "Right".
std::vector<FixturePicture> DefaultPictures();
// Writes colouring.json, the outlines (a frame around every part) and the white part masks.
void WriteColouringPack(const std::filesystem::path& root, const std::vector<FixturePicture>& pictures);

class DrawingTest : public ::testing::Test {
protected:
    DrawingTest();

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static const std::filesystem::path& PackRoot();

    // Loads "Game" at once and runs two frames (creation, start, first update).
    void OpenGame();
    // The start-up scene makes the sound service from the pack; tests that start at a later
    // screen get one without clips, so its sounds play silently.
    static void InstallSilentAudio();
    // Runs frames until the active scene is `name`, at most `seconds`.
    bool StepUntilScene(const std::string& name, float seconds = 5);
    // A tap through the pointer at the named active object (see TestWorld::Tap).
    void Tap(const std::string& name);
    // A real press and release of the primary button at a screen point, one frame each.
    void Click(engine::Vector2 screen);
    void Press(engine::Vector2 screen);
    void MoveTo(engine::Vector2 screen);
    void Release(engine::Vector2 screen);
    // Press, a few moves towards `to`, release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 6);

    Quillon::Pictura::Logic::GameManager& Manager() const;
    // The drawing contents of shape `index`.
    Quillon::Pictura::Logic::DrawingContents* Contents(int index) const;
    Quillon::Pictura::Logic::Tool& ToolNamed(const std::string& name) const;
    // The screen point of a world point seen through the drawing camera.
    engine::Vector2 ScreenOf(engine::Vector3 point) const;
    // The screen point over the centre of the named part of the shape on screen.
    engine::Vector2 ScreenOfPart(const std::string& part) const;
    // The middle of the drawing area.
    static engine::Vector2 Middle() { return {360, 680}; }

    testing_world::TestWorld world;
};

}  // namespace drawing_testing
