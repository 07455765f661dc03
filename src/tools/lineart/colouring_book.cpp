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
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::vector<fs::path> DroppedPictures(const fs::path& folder) {
    std::vector<fs::path> files;
    if (folder.empty() || !fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file() && extension == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void WriteIndex(const fs::path& packDir, const std::vector<std::string>& pages) {
    const fs::path path = packDir / "colouring.json";
    // Written aside and moved in, so an interrupted build leaves no half index behind.
    const fs::path partial = path.string() + ".part";
    {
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
    std::set<std::string> names{"FreeArea"};
    for (const auto& picture : drawn) {
        Sketch sketch(options.pictureSize);
        picture.draw(sketch);
        names.insert(picture.name);
        pages.push_back(WritePage(packDir, picture.name, sketch.ToPicture(),
                                  "the drawn picture " + picture.name, options.segment));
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
        pages.push_back(WritePage(packDir, name, LoadPicture(file), file.string(), options.segment));
    }
    pages.push_back(WriteBlankPage(packDir, options.pictureSize));
    WriteIndex(packDir, pages);
}

}  // namespace lineart
