/*
 * Builds small colouring packs in scratch folders with the lineart tools and reads them back
 * through the app's loader. The shared fixture saves one drawing of a two-part box, turns it into
 * a pack once per suite, and its tests either load that pack or load a copy with one JSON field
 * spoiled. The remaining tests call the tools directly with pictures they must refuse, or segment
 * the built-in letter pictures. Refusals are checked by the start of the message, or by its whole
 * text, because the message has to lead a person to the file at fault.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "desktop/render/sdl_draw_target.h"
#include "drawing/lineart_fixture.h"
#include "scenes/content/colouring_pack.h"
#include "scenes/content/content_error.h"
#include "support/test_world.h"
#include "tools/lineart/colouring_book.h"
#include "tools/lineart/png_file.h"

namespace fs = std::filesystem;

namespace lineart_testing {
namespace {

constexpr const char* kPage = "colouring/Box/picture.json";

// Wipes and recreates the folder, so a second call with the same name destroys what the first one
// held. The process id in the path keeps test processes running side by side out of each other's
// folders.
fs::path Scratch(const std::string& name) {
    const fs::path root = fs::temp_directory_path() / ("lexibo-lineart-" + std::to_string(::getpid())) / name;
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

// A box of two halves: the left one's paper is x 6..30, y 6..57 of 64 × 64.
Art Box() {
    // Ink and Frame draw on `art` and hand back a reference to it, so the move spares a copy of
    // the finished picture. The wall covers x 31 and 32, because the right and bottom bounds are
    // exclusive.
    Art art(64, 64);
    return std::move(art.Frame(4, 4, 60, 60).Ink(31, 4, 33, 60));
}

// The page is as large as the 64-pixel drawing, so pixel positions in the tests carry over to the
// masks without scaling.
lineart::BookOptions SmallBook() {
    lineart::BookOptions options;
    options.pictureSize = 64;
    options.segment.minArea = 10;
    return options;
}

// Stands in the book under the name "Ring", so that a dropped Ring.png collides with it.
void DrawRing(lineart::Sketch& sketch) { sketch.Circle({50, 50}, 30); }

class ColouringBook : public ::testing::Test {
protected:
    // Runs once for each suite on this fixture, so the parameterized suite below builds the pack
    // again, into the same folder if it shares the process. Tests must leave that pack as it is
    // and change a copy.
    static void SetUpTestSuite() {
        desktop::InstallImageLoader();
        const fs::path drop = Scratch("drop");
        desktop::SavePng((drop / "Box.png").string(), Box().picture());
        lineart::BuildBook(Pack(), {}, drop, SmallBook());
    }
    static fs::path Pack() {
        // Static so that Scratch runs on the first call alone; otherwise asking for the path again
        // would empty the finished pack.
        static const fs::path pack = Scratch("pack");
        return pack;
    }
    // A copy of the good pack whose Box page is changed by `edit`.
    static fs::path Edited(const std::string& name, const std::function<void(nlohmann::json&)>& edit,
                           const std::string& file = kPage) {
        // The scratch name must differ from "pack" and "drop", or the source folders would be
        // wiped. An empty target also matters because this copy does not overwrite files that
        // exist.
        const fs::path copy = Scratch(name);
        fs::copy(Pack(), copy, fs::copy_options::recursive);
        // Both streams are temporaries: the reader is closed before the same file is opened for
        // writing, and the writer is flushed and closed before the caller loads the copy.
        nlohmann::json json = nlohmann::json::parse(std::ifstream(copy / file));
        edit(json);
        std::ofstream(copy / file) << json.dump();
        return copy;
    }

    testing_world::TestWorld world;
};

TEST_F(ColouringBook, ADroppedPictureBecomesAPageBeforeTheBlankOne) {
    world.LoadEmpty();
    const auto pack = LoadColouringPack(Pack());
    ASSERT_EQ(pack->pictures.size(), 2u);
    const auto& box = pack->pictures[0];
    EXPECT_EQ(box.name, "Box");
    EXPECT_EQ(box.outline->texture()->width(), 64);
    ASSERT_EQ(box.parts.size(), 2u);
    const auto& left = box.parts[0];
    EXPECT_EQ(left.name, "Part-01");
    EXPECT_EQ(left.sortingOrder, 0);
    // Cut to x 4..32, y 4..59 (the paper and two pixels under the lines round it).
    EXPECT_EQ(left.mask->texture()->width(), 29);
    EXPECT_EQ(left.mask->texture()->height(), 56);
    // Offsets run from the page's centre to the mask's centre, with y upwards. Here x is 4 + 14.5
    // - 32 = -13.5, left of the centre, and y is 32 - 4 - 28 = 0. The float division keeps the
    // half pixel of the odd width.
    EXPECT_FLOAT_EQ(left.offset.x, 4 + 29 / 2.0f - 32);
    EXPECT_FLOAT_EQ(left.offset.y, 32 - 4 - 28);
    EXPECT_EQ(box.parts[1].name, "Part-02");
    EXPECT_GT(box.parts[1].offset.x, 0);

    const auto& blank = pack->pictures[1];
    EXPECT_EQ(blank.name, "FreeArea");
    EXPECT_TRUE(blank.parts.empty());
    // Alpha 0 in the middle shows that the blank page's outline has no line there.
    EXPECT_EQ(blank.outline->texture()->GetPixel(32, 32).a, 0);
}

// One way to spoil a pack. The name serves as scratch folder and as test name, so it must be
// unique and made of letters, digits and underscores.
struct BadPage {
    std::string name;
    std::function<void(nlohmann::json&)> edit;
    std::string message;  // the start of the message: the file and the field
    std::string file = kPage;
};

// Takes the parameter through WithParamInterface because ColouringBook already derives from Test,
// and TestWithParam would bring in a second Test base.
class BadPageTest : public ColouringBook, public ::testing::WithParamInterface<BadPage> {};

TEST_P(BadPageTest, IsRefusedNamingTheFileAndTheField) {
    world.LoadEmpty();
    const fs::path pack = Edited(GetParam().name, GetParam().edit, GetParam().file);
    try {
        LoadColouringPack(pack);
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        // Compares the beginning alone, so a case may stop after the field name and leave the rest
        // of the wording open. A message shorter than expected fails the comparison.
        EXPECT_EQ(std::string(e.what()).substr(0, GetParam().message.size()), GetParam().message) << e.what();
    }
}

// Returns a reference into the page, so assigning to it edits the JSON. Indexing past the end of a
// JSON array adds null entries instead of failing, so stay within the box's two parts.
nlohmann::json& Part(nlohmann::json& page, int i) { return page["parts"][static_cast<std::size_t>(i)]; }

// In "mask_outside" the path leads from the copy to the drop folder beside it, where Box.png does
// exist, so the refusal cannot be for a missing file. In "mask_off_the_outline" a mask 56 pixels
// tall starts at 40 and would end at 96, past the outline's 64.
INSTANTIATE_TEST_SUITE_P(
    Pages, BadPageTest,
    ::testing::Values(
        BadPage{"duplicate_part", [](auto& j) { Part(j, 1)["name"] = Part(j, 0)["name"]; },
                "colouring/Box/picture.json: parts[1].name: the part name \"Part-01\" is used twice"},
        BadPage{
            "missing_mask", [](auto& j) { Part(j, 0)["mask"] = "colouring/Box/gone.png"; },
            "colouring/Box/picture.json: parts[0].mask: the picture \"colouring/Box/gone.png\" is missing"},
        BadPage{"mask_outside", [](auto& j) { Part(j, 0)["mask"] = "../drop/Box.png"; },
                "colouring/Box/picture.json: parts[0].mask: "},
        BadPage{"outline_absolute", [](auto& j) { j["outline"] = "/etc/hostname"; },
                "colouring/Box/picture.json: outline: "},
        BadPage{"left_text", [](auto& j) { Part(j, 0)["left"] = "4"; },
                "colouring/Box/picture.json: parts[0].left: must be a whole number"},
        BadPage{"mask_off_the_outline", [](auto& j) { Part(j, 1)["top"] = 40; },
                "colouring/Box/picture.json: parts[1].top: the mask does not fit"},
        BadPage{"order_missing", [](auto& j) { Part(j, 0).erase("sortingOrder"); },
                "colouring/Box/picture.json: parts[0].sortingOrder: is missing"},
        BadPage{"no_parts", [](auto& j) { j["parts"] = nlohmann::json::array(); },
                "colouring/Box/picture.json: parts: the picture has no parts"},
        BadPage{"too_many_parts",
                [](auto& j) {
                    // The box's 2 parts and 300 copies make 302. The copies also repeat the name
                    // "Part-01", so the expected message shows that the count is checked before
                    // the names.
                    for (int i = 0; i < 300; ++i) j["parts"].push_back(Part(j, 0));
                },
                "colouring/Box/picture.json: parts: 302 parts, more than 256"},
        BadPage{"name_with_space", [](auto& j) { Part(j, 0)["name"] = "Part 1"; },
                "colouring/Box/picture.json: parts[0].name: \"Part 1\" holds a space"},
        BadPage{"index_missing_page", [](auto& j) { j["pictures"][0] = "colouring/Gone/picture.json"; },
                "colouring.json: pictures[0]: the picture file \"colouring/Gone/picture.json\" is missing",
                "colouring.json"},
        BadPage{"index_twice", [](auto& j) { j["pictures"][1] = j["pictures"][0]; },
                "colouring.json: pictures[1]: the picture name \"Box\" is used twice", "colouring.json"},
        BadPage{"index_not_a_list", [](auto& j) { j["pictures"] = "colouring/Box/picture.json"; },
                "colouring.json: pictures: must be an array", "colouring.json"}),
    [](const ::testing::TestParamInfo<BadPage>& page) { return page.param.name; });

// `make_colouring check` and `pack` read pictures with the app's loader and its limits: a
// picture one of them refuses, the other refuses too, from its header and naming its size.
TEST(ColouringBookTool, CheckAndPackRefuseAPictureBeyondTheLimitsAlike) {
    const fs::path drop = Scratch("oversized");
    const fs::path big = drop / "Huge.png";
    std::ofstream file(big, std::ios::binary);
    const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                    13,   'I',  'H', 'D', 'R',  0,    0,    0x10, 0x01, 0, 0,
                                    0x10, 0x01, 8,   6,   0,    0,    0,    0,    0,    0, 0};
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    // The stream lives until the end of the test, so it is closed by hand to get the bytes on disk
    // before the tools read them.
    file.close();
    const std::string refusal =
        big.string() + ": the picture is 4097x4097 pixels, more than 4096 pixels a side";
    const std::pair<const char*, std::function<void()>> tools[] = {
        {"check", [&] { lineart::LoadPicture(big); }},
        {"pack", [&] { lineart::BuildBook(Scratch("oversized-pack"), {}, drop, SmallBook()); }},
    };
    for (const auto& [mode, run] : tools) {
        try {
            run();
            // Unlike FAIL, this does not leave the test, so "pack" still runs when "check" wrongly
            // accepts the picture.
            ADD_FAILURE() << mode << " accepted it";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), refusal) << mode;
        }
    }
}

TEST(ColouringBookTool, RefusesADroppedPictureWithoutRegionsNamingIt) {
    const fs::path drop = Scratch("drop-open");
    Art art(64, 64);
    // A single bar, x 10..53 and y 30..31, has paper all round it and encloses nothing.
    art.Ink(10, 30, 54, 32);
    desktop::SavePng((drop / "Line.png").string(), art.picture());
    try {
        lineart::BuildBook(Scratch("pack-open"), {}, drop, SmallBook());
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind((drop / "Line.png").string() + ": the picture encloses no region", 0), 0u)
            << message;
    }
}

TEST(ColouringBookTool, RefusesADroppedPictureWhoseNameIsTakenOrNotAWord) {
    // The first name is taken by the built-in ring, the second holds a space, and the third is the
    // blank page's. Scratch empties the folder in each round, so the file named in the message is
    // the one just saved.
    for (const std::string file : {"Ring.png", "my picture.png", "FreeArea.png"}) {
        const fs::path drop = Scratch("drop-names");
        desktop::SavePng((drop / file).string(), Box().picture());
        try {
            lineart::BuildBook(Scratch("pack-names"), {{"Ring", DrawRing}}, drop, SmallBook());
            FAIL() << file << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind((drop / file).string() + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(ColouringBookTool, EveryLetterHasAPictureWithRegionsToFill) {
    const auto& pictures = lineart::LetterPictures();
    ASSERT_EQ(pictures.size(), 26u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].name[0], static_cast<char>('A' + i)) << pictures[i].name;
        lineart::Sketch sketch(384);
        pictures[i].draw(sketch);
        // Segments with the default options, not the small minimum area used above, so specks that
        // fall under the default do not help a letter reach four regions.
        EXPECT_GE(lineart::Segment(sketch.ToPicture()).regions.size(), 4u) << pictures[i].name;
    }
}

}  // namespace
}  // namespace lineart_testing
