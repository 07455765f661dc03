/*
 * Prints a picture by letting the caller draw it on a white offscreen page and saving that as a
 * PNG in a pictures folder. Print returns the path of the finished file; on failure it returns an
 * empty string and puts the reason in `problem`, which is left untouched on success. The steps run
 * from the cheapest check to the final rename, so the file appears under its real name only once
 * it is complete.
 */
#include "desktop/picture_printer.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "desktop/render/sdl_draw_target.h"

namespace desktop {

namespace {

// The largest page printed: far above any picture of the book.
constexpr int kLargestSide = 8192;

// Local time to the second, without colons or spaces. The text has 19 characters and fits the
// buffer with its terminator. Two prints within a second get the same text, which Print resolves
// by numbering.
std::string TimeText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &parts);
    return text;
}

// Letters, digits, '-' and '_' only: the name cannot leave the folder.
std::string Plain(const std::string& name) {
    // Works byte by byte: "a/b.c" becomes "a_b_c", and a letter of two bytes in UTF-8 becomes two
    // underscores. An empty name becomes "picture".
    std::string plain = name.empty() ? std::string("picture") : name;
    for (char& c : plain) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!keep) c = '_';
    }
    return plain;
}

}  // namespace

std::filesystem::path PngPicturePrinter::Folder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    // Only an absolute path is taken from the variable; otherwise the folder is under HOME, or
    // under the current directory when HOME is unset or empty.
    if (pictures && *pictures == '/') return std::filesystem::path(pictures) / "Lexibo";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / "Pictures" / "Lexibo";
}

std::string PngPicturePrinter::Print(const std::string& pictureName, int width, int height,
                                     const std::function<void(engine::DrawTarget&)>& draw,
                                     std::string& problem) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        problem =
            "the page size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
        return {};
    }
    const std::filesystem::path folder = Folder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error.
    if (error) {
        problem = "cannot create " + folder.string() + ": " + error.message();
        return {};
    }
    auto page = SdlDrawTarget::CreateOffscreen(width, height);
    if (!page) {
        problem = "cannot make a page of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return {};
    }
    page->BeginFrame();
    page->Clear(engine::Color::white());
    // The callback runs once, before Print goes on, and must draw between BeginFrame and EndFrame,
    // after the clear that would wipe its work.
    draw(*page);
    page->EndFrame();

    const std::string base = Plain(pictureName) + "_" + TimeText();
    std::filesystem::path path = folder / (base + ".png");
    // The first clash gets "_2", the next "_3". The status is that of a link itself, so even a
    // link that points nowhere counts as taken and is not replaced.
    for (int n = 2;
         std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found; ++n)
        path = folder / (base + "_" + std::to_string(n) + ".png");
    // Written beside it and renamed, so nobody opens half a picture.
    const std::filesystem::path partial = folder / ("." + base + ".png.partial");
    // Clears a leftover of the same name; if there is none, nothing happens.
    std::filesystem::remove(partial, error);
    if (!page->SaveScreenshot(partial.string())) {
        problem = "cannot write " + partial.string();
        std::filesystem::remove(partial, error);
        return {};
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        // The message is built before the cleanup, because remove overwrites `error`.
        problem = "cannot write " + path.string() + ": " + error.message();
        std::filesystem::remove(partial, error);
        return {};
    }
    return path.string();
}

}  // namespace desktop
