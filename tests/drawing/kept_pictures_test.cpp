// Pictures kept across launches: what the child drew comes back the same, with its history, on
// the drawing screen and in the album; writes are paced and go on after a storage fault; a file
// that does not load is set aside.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/area.h"
#include "drawing/draw_canvas.h"
#include "drawing/drawing_contents.h"
#include "drawing/game_manager.h"
#include "drawing/history.h"
#include "drawing/picture_file.h"
#include "drawing/picture_keeper.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_canvas.h"
#include "drawing/shapes_manager.h"
#include "drawing/table_shape_preview.h"
#include "drawing_fixture.h"
#include "platform/picture_storage.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services.h"
#include "scenes/build_list.h"

namespace drawing_testing {
namespace {

using namespace engine;
using namespace Quillon::Pictura::Logic;

// The pictures in memory, with the faults of a full or read-only disk switchable.
class MemoryPictures : public platform::PictureStorage {
public:
    // Keyed by picture name, such as "Apple". Tests both look in here for what was kept and plant
    // bytes here for the next launch to read.
    std::map<std::string, std::string> files;
    bool failWrites = false;
    // Counts successful writes only, while `attempts` also counts the refused ones. The pacing
    // test reads `writes`; the fault test has to read `attempts`, because `writes` stands still
    // while `failWrites` is set.
    int writes = 0;
    int attempts = 0;
    std::vector<std::string> setAside;

    ReadResult Read(const std::string& name) override {
        const auto found = files.find(name);
        // An unknown name is Missing rather than a fault, so a first launch with no files is an
        // ordinary case.
        if (found == files.end()) return {ReadStatus::Missing, {}, {}};
        return {ReadStatus::Found, found->second, {}};
    }
    bool Write(const std::string& name, const std::string& bytes, std::string& problem) override {
        ++attempts;
        if (failWrites) {
            // The fault test expects this text inside the parentheses of the logged warning, so
            // the two must change together.
            problem = "no space left on device";
            return false;
        }
        files[name] = bytes;
        ++writes;
        return true;
    }
    std::string MoveAside(const std::string& name, std::string& problem) override {
        const auto found = files.find(name);
        if (found == files.end()) {
            problem = "it is gone";
            return {};
        }
        // The bytes are copied to the new name before the old entry goes, since `found` is invalid
        // after the erase. Inserting into a map leaves `found` usable.
        files[name + ".aside"] = found->second;
        files.erase(found);
        setAside.push_back(name);
        return name + ".aside";
    }
};

// Four decimals keep tiny float differences out of the string comparison in most cases, while a
// visible change of colour still shows.
std::string Text(const Color& c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.4f %.4f %.4f %.4f)", c.r, c.g, c.b, c.a);
    return text;
}

// Only x and y are written, so a change of depth alone goes unnoticed by `Look`.
std::string Text(const Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.4f %.4f)", p.x, p.y);
    return text;
}

// Everything of picture `index` that shows: each part's and each drawn object's renderer with
// its place in the drawing order, colour, shape and whether it is shown.
std::vector<std::string> Look(int index) {
    std::vector<std::string> look;
    // The same index picks the shape here and its drawing in `Area::shapesDrawingContents`. Both
    // are reached through statics, so after a new launch the same call describes the new world's
    // objects.
    auto* shape = ShapesManager::instance->shapes[static_cast<std::size_t>(index)]->gameTemplate.get();
    std::vector<Renderer*> renderers =
        shape->transform()->Find("Parts")->gameObject()->GetComponentsInChildren<Renderer>(true);
    auto* contents = Area::shapesDrawingContents[static_cast<std::size_t>(index)].get();
    // Passing true takes in inactive objects too. Undone strokes are hidden rather than removed,
    // and they must come back as well.
    for (Renderer* r : contents->gameObject()->GetComponentsInChildren<Renderer>(true))
        renderers.push_back(r);
    for (Renderer* r : renderers) {
        std::string line = r->gameObject()->name + " order " + std::to_string(r->sortingOrder) + " shown " +
                           std::to_string(r->gameObject()->activeSelf());
        if (auto* part = r->GetComponent<ShapePart>()) line += " fill " + Text(part->targetColor);
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            // A part's mask is loaded anew with the pack; a stamp's picture is the tool's own.
            if (!r->GetComponent<ShapePart>())
                line += " sprite " + std::to_string(reinterpret_cast<std::uintptr_t>(sprite->sprite.get()));
            // The turn is rounded to a whole degree, so a smaller difference in rotation does not
            // fail the comparison.
            line += " " + Text(sprite->color) + " at " + Text(r->transform()->position()) + " turn " +
                    std::to_string(static_cast<int>(std::lround(r->transform()->eulerAngles().z)));
        }
        if (auto* stroke = dynamic_cast<LineRenderer*>(r)) {
            // The texture is compared by address, as a stamp's sprite is above. That works only
            // because both launches run in one process and get the same texture object, so these
            // lines must not be stored between runs.
            line += " width " + std::to_string(stroke->startWidth) + "/" + std::to_string(stroke->endWidth) +
                    " caps " + std::to_string(stroke->numCapVertices) + " " + Text(stroke->startColor()) +
                    " texture " +
                    std::to_string(reinterpret_cast<std::uintptr_t>(stroke->material()->mainTexture.get())) +
                    " points";
            for (const Vector3& p : stroke->positions()) line += " " + Text(p);
        }
        look.push_back(line);
    }
    auto* history = contents->GetComponent<History>();
    // The last line covers what cannot be seen: the steps, the place in them and the order
    // counters. Without it a picture could look right while undo, or the layering of the next
    // stroke, went wrong.
    look.push_back("steps " + std::to_string(history->GetPoolSize()) + " pointer " +
                   std::to_string(history->pointer) + " numbering " +
                   std::to_string(contents->currentSortingOrder) + "/" +
                   std::to_string(contents->lastPartSortingOrder));
    return look;
}

class KeptPicturesTest : public DrawingTest {
protected:
    // `storage` is declared further down but has its initial value before this body runs, so it is
    // ready to install.
    KeptPicturesTest() { InstallStorage(); }
    // Into the current world: each launch installs its services afresh.
    void InstallStorage() { platform::Services::Install<platform::PictureStorage>(storage); }

    // The fixture owns the storage and shares it with every world it is installed in, which is how
    // the files outlive a launch.
    std::shared_ptr<MemoryPictures> storage = std::make_shared<MemoryPictures>();

    History& HistoryOf(int index) const { return *Contents(index)->GetComponent<History>(); }

    // Apple, with a pencil stroke, a dripping brush stroke, a pattern stroke, a stamp and two
    // fills, the last one undone; the drips have come to rest.
    void DrawApple() {
        OpenGame();
        Manager().NextShape();
        Tap("Pencil");
        Tap("Blue");
        Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
        Tap("DripBrush");
        Tap("Red");
        Press(ScreenOfPart("Left") + Vector2(0, 40));
        // Eight moves of 12 pixels, 0.1 seconds apart, hold the brush down for 0.8 seconds over 96
        // pixels, so time passes during the stroke and drips can form.
        for (int i = 1; i <= 8; ++i) {
            MoveTo(ScreenOfPart("Left") + Vector2(12.0f * static_cast<float>(i), 40));
            world.StepSeconds(0.1f);
        }
        Release(ScreenOfPart("Right") + Vector2(0, 40));
        Tap("PatternBrush");
        Drag(ScreenOfPart("Left") - Vector2(0, 50), ScreenOfPart("Right") - Vector2(0, 50));
        Tap("StampTool");
        Click(ScreenOfPart("Right") + Vector2(10, -20));
        Tap("Bucket");
        Tap("Green");
        Click(ScreenOfPart("Left"));
        Tap("Yellow");
        Click(ScreenOfPart("Right"));
        // This leaves a step beyond the pointer: six steps, indexed 0 to 5, with the pointer at 4.
        // The file therefore has to carry a step that can only be redone.
        Tap("UndoButton");
        // If the drips were still running when `Look` is taken, the picture before and after the
        // launch could differ for that reason alone.
        world.StepSeconds(4);
    }
};

TEST_F(KeptPicturesTest, TheNextLaunchShowsThePictureAsItWasAndItsHistoryGoesOn) {
    DrawApple();
    const std::vector<std::string> before = Look(1);
    // Three strokes, a stamp and two fills. The undone fill still counts, and a stroke with its
    // drips is a single step.
    ASSERT_EQ(HistoryOf(1).GetPoolSize(), 6);
    engine::Application::Quit();
    // Quitting takes effect in a step of the world, so the file is looked for only after one.
    world.Step();
    ASSERT_TRUE(storage->files.contains("Apple"));

    // The order matters: the new world first, then the storage installed into it, and only then
    // the scene that reads the pictures.
    testing_world::TestWorld next(BuildList(PackRoot()));
    InstallStorage();
    next.Load("Game");
    next.Step(2);
    EXPECT_EQ(Look(1), before);
    EXPECT_TRUE(storage->setAside.empty());
    // Redo brings back the undone fill; undo walks back through the kept steps.
    HistoryOf(1).Redo();
    auto* right = ShapesManager::instance->shapes[1]->gameTemplate->transform()->Find("Parts/Right");
    EXPECT_EQ(right->GetComponent<ShapePart>()->targetColor, Color::FromBytes(255, 215, 0));
    // The redo moved the pointer from 4 to 5, so six undos bring it to -1, which means nothing is
    // left to undo.
    for (int i = 0; i < 6; ++i) HistoryOf(1).UnDo();
    EXPECT_EQ(HistoryOf(1).pointer, -1);
    for (auto* child : Contents(1)->gameObject()->GetComponentsInChildren<LineRenderer>(true)) {
        if (child->gameObject()->name == "Line") {
            EXPECT_FALSE(child->gameObject()->activeSelf());
        }
    }
}

TEST_F(KeptPicturesTest, TheAlbumOfTheNextLaunchShowsThePictureBeforeTheDrawingScreenOpens) {
    DrawApple();
    const std::vector<std::string> before = Look(1);
    world.Load("Album");
    world.Step(2);

    testing_world::TestWorld next(BuildList(PackRoot()));
    InstallStorage();
    next.Load("Album");
    next.Step(2);
    // This launch has not opened the drawing screen, so the match shows that the album loads the
    // kept drawings by itself.
    EXPECT_EQ(Look(1), before);
    std::vector<TableShapePreview*> previews = FindObjectsOfType<TableShapePreview>();
    bool shown = false;
    // The thumbnail must refer to the very object that holds the drawing, not a lookalike. A
    // preview without a drawing is passed over.
    for (auto* preview : previews)
        shown = shown || (preview->drawing && preview->drawing.get() == Contents(1)->gameObject());
    EXPECT_TRUE(shown) << "the album's thumbnail of Apple draws the kept drawing";
}

TEST_F(KeptPicturesTest, WritesComeAtMostOnceASecondWhileDrawingAndAtOnceOnAChangeOfPicturePauseOrQuit) {
    OpenGame();
    Manager().NextShape();
    world.Step();
    // Opening the game and changing picture may already have written, so the counts below are
    // relative to this one.
    const int start = storage->writes;
    Tap("Pencil");
    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
    EXPECT_EQ(storage->writes, start + 1) << "the first change is written at once";
    Drag(ScreenOfPart("Right"), ScreenOfPart("Left"));
    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
    EXPECT_EQ(storage->writes, start + 1) << "then no more than once a second";
    world.StepSeconds(1);
    // The two strokes held back above go out together in one write.
    EXPECT_EQ(storage->writes, start + 2);
    world.StepSeconds(2);
    EXPECT_EQ(storage->writes, start + 2) << "nothing changed, nothing written";

    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
    EXPECT_EQ(storage->writes, start + 3) << "after a quiet second a change is written at once";
    Manager().NextShape();
    world.Step();
    EXPECT_EQ(storage->writes, start + 4) << "a change of picture writes the rest of the stroke at once";
    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
    // This stroke is on the next picture, yet it waits too: the pace is shared by the pictures,
    // and the last write was under a second ago.
    EXPECT_EQ(storage->writes, start + 4);
    world.world().Pause(true);
    world.Step();
    EXPECT_EQ(storage->writes, start + 5) << "a pause writes at once";
    world.world().Pause(false);
    world.Step();
    Drag(ScreenOfPart("Right"), ScreenOfPart("Left"));
    EXPECT_EQ(storage->writes, start + 5);
    engine::Application::Quit();
    world.Step();
    EXPECT_EQ(storage->writes, start + 6) << "so does quitting";
}

TEST_F(KeptPicturesTest, AFailedWriteIsSaidOnceTriedAgainEvery30SecondsAndOnPauseAndNothingIsLost) {
    OpenGame();
    Manager().NextShape();
    storage->failWrites = true;
    Tap("Pencil");
    Drag(ScreenOfPart("Left"), ScreenOfPart("Right"));
    Drag(ScreenOfPart("Right"), ScreenOfPart("Left"));
    world.StepSeconds(5);
    // Two strokes and five seconds bring one attempt, so after a failure the once-a-second pace
    // gives way to the 30-second wait.
    EXPECT_EQ(storage->attempts, 1);
    const std::string said =
        "The drawing of Apple could not be kept (no space left on device); it stays on screen, and keeping "
        "it is "
        "tried again every 30 seconds";
    EXPECT_EQ(world.CountLogged(LogType::Warning, said), 1);
    // With the five seconds before, this makes 31, just past the first retry and well short of a
    // second one.
    world.StepSeconds(26);
    EXPECT_EQ(storage->attempts, 2);
    world.world().Pause(true);
    world.Step();
    world.world().Pause(false);
    world.Step();
    // The pause tries at once, without waiting out the 30 seconds. It fails as well, and the
    // warning is still logged only once.
    EXPECT_EQ(storage->attempts, 3);
    EXPECT_EQ(world.CountLogged(LogType::Warning, said), 1);
    EXPECT_EQ(Contents(1)->transform()->childCount(), 2) << "the strokes stay on screen";

    storage->failWrites = false;
    world.StepSeconds(31);
    EXPECT_EQ(storage->attempts, 4);
    EXPECT_TRUE(world.Logged(LogType::Log, "The drawings are kept again"));
    std::string problem;
    const auto kept = DecodePictureFile(storage->files.at("Apple"), problem);
    ASSERT_TRUE(kept) << problem;
    // Both strokes are in the file, though both were drawn while writing failed: the retry writes
    // the picture as it now stands.
    EXPECT_EQ(kept->drawn.size(), 2u);
}

TEST_F(KeptPicturesTest, AFileThatDoesNotLoadIsSetAsideAndItsPictureStartsBlank) {
    PictureFile one;
    one.drawn.push_back({});
    one.drawn.back().points = {{0, 0, 0}, {1, 1, 0}};
    one.steps.push_back({0, 0, {}, 1});
    one.pointer = 0;
    const std::string good = EncodePictureFile(one);
    std::string wrongVersion = good;
    // Byte 8 belongs to the version number, as the expected message shows: with 7 here the decoder
    // reports version 7, where it reads only 1.
    wrongVersion[8] = 7;
    // Each case spoils the same good file in another way, apart from the first, which is no
    // picture at all. The history pointer is stored last, so dropping three bytes ends the file
    // inside it.
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"not a picture", "hello", "it is not a picture file"},
        {"cut short", good.substr(0, good.size() - 3), "the file ends inside the history pointer"},
        {"a later version", wrongVersion, "its version 7 is not one this app reads (1)"},
        {"bytes after its end", good + "x", "it has bytes after its end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replacing the whole map also drops the "Apple.aside" left by the case before. "Ball" is
        // sound and shows that one bad file does not stop the others.
        storage->files = {{"Apple", c.bytes}, {"Ball", good}};
        storage->setAside.clear();
        testing_world::TestWorld run(BuildList(PackRoot()));
        InstallStorage();
        run.Load("Game");
        run.Step(2);
        EXPECT_EQ(storage->setAside, std::vector<std::string>{"Apple"});
        EXPECT_TRUE(
            run.Logged(LogType::Warning, std::string("The drawing of Apple could not be read (") + c.problem +
                                             "); it is kept as Apple.aside, and the picture starts blank"));
        EXPECT_EQ(Contents(1)->transform()->childCount(), 0);
        EXPECT_EQ(HistoryOf(1).GetPoolSize(), 0);
        EXPECT_EQ(Contents(2)->transform()->childCount(), 1) << "the other pictures load";
        // Setting aside must keep the bytes exactly as they were, even those that could not be
        // read.
        EXPECT_EQ(storage->files.at("Apple.aside"), c.bytes);
    }
}

TEST(PictureFileTest, EveryCutOfAFileIsRefusedWithWhatIsWrong) {
    PictureFile file;
    file.parts.push_back({"Left", Color::red(), 3, Color::red(), 3, true});
    PictureFile::Drawn stroke;
    stroke.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    stroke.look.colorKeys = {{Color::blue(), 0}};
    stroke.drips.push_back({});
    PictureFile::Drawn stamp;
    stamp.kind = PictureFile::Drawn::Kind::Stamp;
    stamp.picture = "StampTool/Star";
    file.drawn = {stroke, stamp};
    // Three steps with the pointer at 1 leave the last one undone, so the round trip covers a
    // history with something to redo.
    file.steps = {{0, 0, {}, 1}, {1, 0, Color::red(), 3}, {0, 1, {}, 4}};
    file.pointer = 1;
    const std::string bytes = EncodePictureFile(file);
    std::string problem;
    const auto back = DecodePictureFile(bytes, problem);
    ASSERT_TRUE(back) << problem;
    // Encoding again and comparing bytes checks every field the encoder writes, without listing
    // them here.
    EXPECT_EQ(EncodePictureFile(*back), bytes);
    // The cuts run from the empty file to one byte short of the whole, which was accepted above.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        // Cleared each time, so that a message left from an earlier cut cannot pass for this
        // one's.
        problem.clear();
        EXPECT_FALSE(DecodePictureFile(bytes.substr(0, cut), problem)) << cut;
        EXPECT_FALSE(problem.empty()) << cut;
    }
}

}  // namespace
}  // namespace drawing_testing
