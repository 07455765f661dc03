/*
 * Builds the whole book in one pass: it turns each drawn or dropped picture into a page on disk,
 * measures that page back from its written files, and charges its pixels to one running budget.
 * Failures leave by exception, and the index is written last, so it lists just pages that were
 * written and fit the budget. Dropped names are checked against those already taken, because a
 * name is also the page's folder.
 */
#include "tools/lineart/colouring_book.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/lineart/colouring_page.h"
#include "tools/lineart/png_file.h"

namespace fs = std::filesystem;

namespace lineart {

namespace {

// Names become folder names and object names in the scenes.
bool IsPlainName(const std::string& name) {
    // The ranges are spelt out in ASCII so the locale has no say; with no dot or slash let
    // through, a name stays one folder deep.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// An empty path or a folder that does not exist gives an empty list, so a book without dropped
// pictures still builds.
std::vector<fs::path> DroppedPictures(const fs::path& folder) {
    std::vector<fs::path> files;
    if (folder.empty() || !fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file() && extension == ".png") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the page order the same from build to
    // build.
    std::sort(files.begin(), files.end());
    return files;
}

// The pixels of a written page (outline and masks), as the app will decode them.
std::uint64_t PagePixels(const fs::path& packDir, const std::string& pageFile) {
    const auto page = nlohmann::json::parse(std::ifstream(packDir / pageFile));
    std::uint64_t pixels = PixelsOf(packDir / page.at("outline").get<std::string>());
    for (const auto& part : page.at("parts"))
        pixels += PixelsOf(packDir / part.at("mask").get<std::string>());
    return pixels;
}

// The app loads the whole book within one budget of pixels; a book beyond it is refused here.
class PixelBudget {
public:
    // Cannot wrap below zero while a build goes on, since Spend throws once used_ passes the
    // budget.
    std::uint64_t left() const { return engine::Texture::kPackPixelBudget - used_; }
    void Spend(std::uint64_t pixels, const std::string& source) {
        used_ += pixels;
        if (used_ <= engine::Texture::kPackPixelBudget) return;
        throw std::runtime_error(source + ": with this picture the book's pictures come to " +
                                 std::to_string(used_) + " pixels, more than the " +
                                 std::to_string(engine::Texture::kPackPixelBudget) + " a pack may hold");
    }

private:
    std::uint64_t used_ = 0;
};

void WriteIndex(const fs::path& packDir, const std::vector<std::string>& pages) {
    const fs::path path = packDir / "colouring.json";
    // Written aside and moved in, so an interrupted build leaves no half index behind.
    const fs::path partial = path.string() + ".part";
    {
        // Leaving this block closes the stream, so the text is flushed before the file is renamed.
        std::ofstream out(partial);
        out << nlohmann::json{{"pictures", pages}}.dump(2) << '\n';
        if (!out) throw std::runtime_error(path.string() + ": cannot be written");
    }
    fs::rename(partial, path);
}

}  // namespace

void BuildBook(const fs::path& packDir, const std::vector<DrawnPicture>& drawn, const fs::path& dropFolder,
               const BookOptions& options) {
    std::vector<std::string> pages;
    // The blank page's name is taken from the start, so a dropped FreeArea.png is refused instead
    // of sharing its folder.
    std::set<std::string> names{"FreeArea"};
    PixelBudget budget;
    for (const auto& picture : drawn) {
        Sketch sketch(options.pictureSize);
        picture.draw(sketch);
        // Drawn names are recorded without a check, so the caller must pass distinct ones.
        names.insert(picture.name);
        const std::string source = "the drawn picture " + picture.name;
        pages.push_back(WritePage(packDir, picture.name, sketch.ToPicture(), source, options.segment));
        // The cost is the outline plus the cropped masks, known only once the page is written.
        budget.Spend(PagePixels(packDir, pages.back()), source);
    }
    for (const auto& file : DroppedPictures(dropFolder)) {
        const std::string name = file.stem().string();
        if (!IsPlainName(name)) {
            throw std::runtime_error(file.string() +
                                     ": a picture's file name is its name, which must be letters, "
                                     "digits, '_' or '-' (at most 64)");
        }
        if (!names.insert(name).second) {
            throw std::runtime_error(file.string() + ": the book already has a picture named " + name);
        }
        // The outline has as many pixels as the art, so art larger than what is left could not fit
        // anyway.
        pages.push_back(
            WritePage(packDir, name, LoadPicture(file, budget.left()), file.string(), options.segment));
        budget.Spend(PagePixels(packDir, pages.back()), file.string());
    }
    pages.push_back(WriteBlankPage(packDir, options.pictureSize));
    budget.Spend(PagePixels(packDir, pages.back()), "the blank page");
    WriteIndex(packDir, pages);
}

}  // namespace lineart
