/*
 * Keeps a small colouring book on disk, overwrites one of its files with the input and loads the
 * whole book. Book() makes the folders and installs the image loader once, while WriteDefaults and
 * WritePictures restore the replaceable files before every input. A result therefore depends on
 * the current input alone and not on what an earlier one left behind.
 */
#include "desktop/media/story_clip_writer.h"
#include "desktop/render/sdl_draw_target.h"
#include "fuzz_files.h"
#include "fuzz_targets.h"
#include "scenes/content/colouring_pack.h"
#include "scenes/content/content_error.h"

namespace fuzz {

namespace {
// A small valid book of one picture with two parts, whose files the input replaces in turn.
const std::filesystem::path& Book() {
    // FreeArea's outline is written only here because no input can replace it. An 8x8 picture
    // needs 8 * 8 * 4 = 256 bytes of RGBA.
    static const std::filesystem::path root = [] {
        const auto path = ScratchFolder() / "book";
        std::filesystem::create_directories(path / "colouring/Cat");
        std::filesystem::create_directories(path / "colouring/FreeArea");
        desktop::InstallImageLoader();
        desktop::SavePng((path / "colouring/FreeArea/outline.png").string(),
                         {8, 8, std::vector<std::uint8_t>(256, 0)});
        return path;
    }();
    return root;
}

// Both files can be overwritten by an input, so they are written afresh each time. The 4x4 mask
// takes 64 bytes and serves both parts, placed at (0, 0) and (4, 4) to fit the 8x8 outline.
void WritePictures() {
    desktop::SavePng((Book() / "colouring/Cat/outline.png").string(),
                     {8, 8, std::vector<std::uint8_t>(256, 0)});
    desktop::SavePng((Book() / "colouring/Cat/part-01.png").string(),
                     {4, 4, std::vector<std::uint8_t>(64, 255)});
}

void WriteDefaults() {
    WriteText(Book() / "colouring.json",
              R"({"pictures": ["colouring/Cat/picture.json", "colouring/FreeArea/picture.json"]})");
    WriteText(Book() / "colouring/Cat/picture.json",
              R"({"name": "Cat", "outline": "colouring/Cat/outline.png", "parts": [
        {"name": "Part-01", "mask": "colouring/Cat/part-01.png", "left": 0, "top": 0, "sortingOrder": 0},
        {"name": "Part-02", "mask": "colouring/Cat/part-01.png", "left": 4, "top": 4, "sortingOrder": 1}]})");
    WriteText(Book() / "colouring/FreeArea/picture.json",
              R"({"name": "FreeArea", "outline": "colouring/FreeArea/outline.png", "parts": []})");
}

}  // namespace

void ColouringPack(const std::uint8_t* data, std::size_t size) {
    WatchConsole();
    // The first byte is the selector, so an empty input has nothing to choose a file with.
    if (size == 0) return;
    LoaderWorld();
    WriteDefaults();
    WritePictures();
    // The picture files go through the app's own picture loader (the one the game scene uses).
    static constexpr const char* kFiles[] = {"colouring.json", "colouring/Cat/picture.json",
                                             "colouring/Cat/outline.png", "colouring/Cat/part-01.png"};
    // A first byte of 6 gives 6 % 4 = 2, the outline. An input of one byte leaves the chosen file
    // empty.
    WriteBytes(Book() / kFiles[data[0] % 4], data + 1, size - 1);
    // ContentError is the expected answer to a bad book. Any other exception leaves the target and
    // counts as a fault.
    try {
        LoadColouringPack(Book());
    } catch (const ContentError&) {
    }
}

}  // namespace fuzz
