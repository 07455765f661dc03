// make_colouring: makes the colouring book's pages.
//
//   make_colouring pack PACK_DIR [LINEART_DIR]   draws the book's letter pictures, takes every
//                                                line-art PNG of LINEART_DIR, and writes each
//                                                as a page under PACK_DIR/colouring/, with the
//                                                index PACK_DIR/colouring.json
//   make_colouring check PICTURE.png             how many regions a line-art picture has
//   make_colouring draw OUT_DIR                  the letter pictures as line-art PNGs

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/lineart/colouring_book.h"
#include "tools/lineart/png_file.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fputs(
        "usage: make_colouring pack PACK_DIR [LINEART_DIR]\n"
        "       make_colouring check PICTURE.png\n"
        "       make_colouring draw OUT_DIR\n",
        stderr);
    return 2;
}

void Check(const fs::path& file) {
    const auto segmentation = lineart::Segment(lineart::LoadPicture(file));
    if (segmentation.regions.empty())
        throw std::runtime_error(file.string() + ": the picture encloses no region");
    std::printf("%s: %dx%d, %zu regions\n", file.c_str(), segmentation.width, segmentation.height,
                segmentation.regions.size());
}

void Draw(const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& picture : lineart::LetterPictures()) {
        lineart::Sketch sketch(lineart::BookOptions{}.pictureSize);
        picture.draw(sketch);
        desktop::SavePng((folder / (picture.name + ".png")).string(), sketch.ToPicture());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    try {
        if (mode == "pack" && argc <= 4) {
            lineart::BuildBook(argv[2], lineart::LetterPictures(), argc > 3 ? fs::path(argv[3]) : fs::path());
            return 0;
        }
        if (mode == "check" && argc == 3) {
            Check(argv[2]);
            return 0;
        }
        if (mode == "draw" && argc == 3) {
            Draw(argv[2]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_colouring: %s\n", e.what());
        return 1;
    }
    return Usage();
}
