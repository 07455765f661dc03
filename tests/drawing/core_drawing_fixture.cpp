/*
 * Builds the world in which the drawing tests run. Before each suite a small colouring pack is
 * generated as PNG and JSON files in a temporary directory, and it is deleted after the suite's
 * last test. Each test makes a world whose scenes are built from that pack, and OpenGame must load
 * the game before the lookups can find anything. The input helpers feed an event and then step the
 * world, so its effect can be checked on return. The lookups turn names and indexes into live
 * objects or screen points.
 */
#include <unistd.h>

#include <fstream>

#include "desktop/media/story_clip_writer.h"
#include "desktop/render/sdl_draw_target.h"
#include "drawing/area.h"
#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/shapes_manager.h"
#include "drawing/tool.h"
#include "drawing_fixture.h"
#include "frame/audio/audio_asset.h"
#include "frame/audio/audio_manager.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/ui/button.h"
#include "scenes/build_list.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace Quillon::Pictura::Logic;

namespace drawing_testing {

namespace {
// Creates the missing parent directories first, since opening the stream would not. The stream is
// a temporary, so the file is flushed and closed by the end of the statement and can be read at
// once.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Four bytes a pixel, all zero, which makes the picture fully transparent: 60 by 60 gives 14400
// bytes.
desktop::Picture Blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 0)};
}

// Points outside the picture are ignored, so callers can draw frames that run over an edge. The
// rows are stored one after another: in a picture 60 wide, the pixel x = 4, y = 2 starts at byte
// (2 * 60 + 4) * 4 = 496.
void SetPixel(desktop::Picture& picture, int x, int y, std::uint8_t value, std::uint8_t alpha) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)) *
                           4;
    picture.rgba[at] = picture.rgba[at + 1] = picture.rgba[at + 2] = value;
    picture.rgba[at + 3] = alpha;
}

// Draws an opaque black frame two pixels thick just outside each part and leaves the part itself
// transparent. For a part at left 4, top 4, 24 wide and 52 high, the frame takes columns 2-3 and
// 28-29 and rows 2-3 and 56-57. A picture without parts keeps an empty outline.
desktop::Picture Outline(const FixturePicture& picture) {
    auto outline = Blank(picture.width, picture.height);
    for (const auto& part : picture.parts) {
        for (int x = part.left - 2; x < part.left + part.width + 2; ++x) {
            for (int t = 1; t <= 2; ++t) {
                SetPixel(outline, x, part.top - t, 0, 255);
                SetPixel(outline, x, part.top + part.height - 1 + t, 0, 255);
            }
        }
        for (int y = part.top - 2; y < part.top + part.height + 2; ++y) {
            for (int t = 1; t <= 2; ++t) {
                SetPixel(outline, part.left - t, y, 0, 255);
                SetPixel(outline, part.left + part.width - 1 + t, y, 0, 255);
            }
        }
    }
    return outline;
}

// The mask has the size of the part, not of the picture, and is solid white. Its place in the
// picture comes from the left and top values in the JSON.
desktop::Picture Mask(const FixturePart& part) {
    auto mask = Blank(part.width, part.height);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) SetPixel(mask, x, y, 255, 255);
    }
    return mask;
}
}  // namespace

// The order is part of the contract: the blank page is entry 0 and tests address the others by
// index. Left covers columns 4 to 27 and Right 32 to 55, so the gap of four pixels just holds the
// two frames, 28-29 and 30-31. The last number of a part is its sorting order.
std::vector<FixturePicture> DefaultPictures() {
    std::vector<FixturePicture> pictures{{"FreeArea", 60, 60, {}}};
    for (const char* name : {"Apple", "Ball", "Cat", "Duck"}) {
        pictures.push_back({name, 60, 60, {{"Left", 4, 4, 24, 52, 0}, {"Right", 32, 4, 24, 52, 1}}});
    }
    return pictures;
}

// Writes one outline, one JSON file and one mask per part for each picture, then the index that
// lists the JSON files in the given order. Names go unescaped into both JSON text and file names,
// so they must be plain words without quotes or slashes.
void WriteColouringPack(const fs::path& root, const std::vector<FixturePicture>& pictures) {
    std::string index = "{\"pictures\": [";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& picture = pictures[i];
        const std::string file = "colouring/" + picture.name + ".json";
        index += (i ? ", \"" : "\"") + file + "\"";
        // SavePng is called before WriteText has made any directory, so the folder has to be
        // created here.
        fs::create_directories(root / "colouring");
        desktop::SavePng((root / ("colouring/" + picture.name + ".png")).string(), Outline(picture));
        std::string parts;
        for (std::size_t p = 0; p < picture.parts.size(); ++p) {
            const auto& part = picture.parts[p];
            const std::string mask = "colouring/" + picture.name + "_" + part.name + ".png";
            desktop::SavePng((root / mask).string(), Mask(part));
            // Wrapping the separator in std::string makes the + join text; two bare literals could
            // not be added.
            parts += std::string(p ? ", " : "") + "{\"name\": \"" + part.name +
                     "\", \"sortingOrder\": " + std::to_string(part.sortingOrder) +
                     ", \"left\": " + std::to_string(part.left) + ", \"top\": " + std::to_string(part.top) +
                     ", \"mask\": \"" + mask + "\"}";
        }
        WriteText(root / file, "{\"name\": \"" + picture.name + "\", \"outline\": \"colouring/" +
                                   picture.name + ".png\", \"parts\": [" + parts + "]}");
    }
    // The list is closed only after the loop, so no pictures at all still gives a valid index with
    // an empty array.
    WriteText(root / "colouring.json", index + "]}");
    // The ten number words stand in digit order, so the word for a digit is found at that digit's
    // index.
    WriteText(root / "parental_gate.json",
              R"({"title": "For grown-ups", "question": "Tap {0}", "then": "then", "close": "Back",
                  "numbers": ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]})");
}

// The path is a local static built on the first call, so each later call returns the same
// directory and the reference stays valid.
const fs::path& DrawingTest::PackRoot() {
    // One pack per process: CTest runs the tests of this program in parallel processes.
    static const fs::path root =
        fs::temp_directory_path() / ("lexibo-drawing-pack-" + std::to_string(::getpid()));
    return root;
}

void DrawingTest::SetUpTestSuite() {
    // The loader is installed before any scene is built, as the scenes read the PNG files of the
    // pack.
    desktop::InstallImageLoader();
    WriteColouringPack(PackRoot(), DefaultPictures());
}

void DrawingTest::TearDownTestSuite() {
    // The error code overload reports a failed removal instead of throwing, so leftover files
    // cannot fail a suite that has passed.
    std::error_code ignored;
    fs::remove_all(PackRoot(), ignored);
}

// The framework runs SetUpTestSuite before it constructs a test, so the pack is already on disk
// here.
DrawingTest::DrawingTest() : world(BuildList(PackRoot())) {}

void DrawingTest::InstallSilentAudio() {
    // An existing manager is kept, so opening the game twice does not add a second one.
    if (FindObjectOfType<AudioManager>()) return;
    GameObject::Create("AudioManager")->AddComponent<AudioManager>()->audioAsset =
        std::make_shared<AudioAsset>();
}

void DrawingTest::OpenGame() {
    world.Load("Game");
    // The audio manager goes in after the load and before the first frame, so code that runs in
    // these two frames can already find it.
    InstallSilentAudio();
    world.Step(2);
}

bool DrawingTest::StepUntilScene(const std::string& name, float seconds) {
    return world.StepUntilScene(name, seconds);
}

void DrawingTest::Tap(const std::string& name) { world.Tap(name); }

// The pointer moves and a frame passes before the button goes down, so hover state such as
// pointerInDrawArea already belongs to the pressed point.
void DrawingTest::Press(Vector2 screen) {
    InputFeed::MoveMouse(screen);
    world.Step();
    InputFeed::PressMouse(0, screen);
    world.Step();
}

void DrawingTest::MoveTo(Vector2 screen) {
    InputFeed::MoveMouse(screen);
    world.Step();
}

void DrawingTest::Release(Vector2 screen) {
    InputFeed::ReleaseMouse(0, screen);
    world.Step();
}

void DrawingTest::Click(Vector2 screen) {
    Press(screen);
    Release(screen);
}

// Moves in equal parts and reaches the end point before the release. From x = 0 to 200 in 4 steps
// the pointer visits 50, 100, 150 and 200. With steps at 0 the loop is skipped and the release
// itself jumps to the end.
void DrawingTest::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
}

// Looks the manager up on each call, so it is still right after a scene has been loaded again. A
// missing one throws, which fails the test with a message instead of crashing on a null pointer.
GameManager& DrawingTest::Manager() const {
    auto* manager = FindObjectOfType<GameManager>();
    if (!manager) throw std::logic_error("no GameManager in the scene");
    return *manager;
}

// Unlike the other lookups this one returns null for an index out of range, so a test can ask
// whether a shape has contents yet.
DrawingContents* DrawingTest::Contents(int index) const {
    if (index < 0 || index >= static_cast<int>(Area::shapesDrawingContents.size())) return nullptr;
    return Area::shapesDrawingContents[static_cast<std::size_t>(index)].get();
}

// A missing object and an object without a Tool end in the same error.
Tool& DrawingTest::ToolNamed(const std::string& name) const {
    auto* object = GameObject::Find(name);
    auto* tool = object ? object->GetComponent<Tool>() : nullptr;
    if (!tool) throw std::logic_error("no tool named " + name);
    return *tool;
}

// Goes through the drawing camera as it stands now, so the point is right only until the next pan
// or zoom.
Vector2 DrawingTest::ScreenOf(Vector3 point) const {
    const Vector3 screen = Manager().drawCamera->WorldToScreenPoint(point);
    return {screen.x, screen.y};
}

// Searches only the currently selected shape, since part names repeat from picture to picture. The
// result is the screen point of the part's own position.
Vector2 DrawingTest::ScreenOfPart(const std::string& part) const {
    auto* catalogue = ShapesManager::instance.get();
    auto* shape =
        catalogue->shapes[static_cast<std::size_t>(catalogue->lastSelectedShape)]->gameTemplate.get();
    auto* found = shape->transform()->Find("Parts/" + part);
    if (!found) throw std::logic_error("no part named " + part);
    return ScreenOf(found->position());
}

}  // namespace drawing_testing
