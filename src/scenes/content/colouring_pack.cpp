#include "scenes/content/colouring_pack.h"

#include <set>

#include "scenes/content/content_error.h"
#include "scenes/content/json_file.h"
#include "scenes/content/pack_pictures.h"

namespace {

// Beyond these a picture is not a page of the book but a mistake (or a memory hog).
constexpr int kMaxParts = 256;
constexpr int kMaxOutlineSide = 4096;
constexpr int kMaxPictures = 512;
constexpr const char* kBlankPage = "FreeArea";

// Picture and part names become object names and table keys: visible characters only.
std::string RequireName(const nlohmann::json& object, const std::string& file, const std::string& field) {
    std::string name = RequireString(object, "name", file, field);
    if (name.empty()) throw ContentError(file, field, "must not be empty");
    if (name.size() > 64) throw ContentError(file, field, "\"" + name + "\" is longer than 64 characters");
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte == 0x7f)
            throw ContentError(file, field, "\"" + name + "\" holds a space or control character");
    }
    return name;
}

ColouringPart LoadPart(const std::filesystem::path& packRoot, const nlohmann::json& record,
                       const std::string& file, const std::string& field, const engine::Sprite& outline,
                       PackMedia& media) {
    RequireObject(record, file, field);
    ColouringPart part;
    part.name = RequireName(record, file, field + ".name");
    part.sortingOrder = RequireInt(record, "sortingOrder", file, field + ".sortingOrder");
    const int left = RequireInt(record, "left", file, field + ".left");
    const int top = RequireInt(record, "top", file, field + ".top");
    part.mask = RequirePicture(packRoot, record, "mask", file, field + ".mask", media);

    // The mask must lie on the outline: its place is its top-left corner in outline pixels.
    const int width = part.mask->texture()->width();
    const int height = part.mask->texture()->height();
    const int outlineWidth = outline.texture()->width();
    const int outlineHeight = outline.texture()->height();
    if (left < 0 || left > outlineWidth - width) {
        throw ContentError(
            file, field + ".left",
            "the mask does not fit on the outline's " + std::to_string(outlineWidth) + " pixels across");
    }
    if (top < 0 || top > outlineHeight - height) {
        throw ContentError(
            file, field + ".top",
            "the mask does not fit on the outline's " + std::to_string(outlineHeight) + " pixels down");
    }
    // Pack pixels count down from the top; the engine's y points up.
    part.offset = {
        static_cast<float>(left) + static_cast<float>(width) / 2 - static_cast<float>(outlineWidth) / 2,
        static_cast<float>(outlineHeight) / 2 - static_cast<float>(top) - static_cast<float>(height) / 2};
    return part;
}

ColouringPicture LoadPicture(const std::filesystem::path& packRoot, const std::string& file,
                             PackMedia& media) {
    const nlohmann::json root = ReadJsonFile(packRoot, file);
    RequireObject(root, file, "");
    ColouringPicture picture;
    picture.name = RequireName(root, file, "name");
    picture.outline = RequirePicture(packRoot, root, "outline", file, "outline", media);
    const auto& texture = *picture.outline->texture();
    if (texture.width() > kMaxOutlineSide || texture.height() > kMaxOutlineSide) {
        throw ContentError(file, "outline",
                           "the picture is " + std::to_string(texture.width()) + "x" +
                               std::to_string(texture.height()) + ", larger than " +
                               std::to_string(kMaxOutlineSide) + " pixels a side");
    }

    const auto& parts = RequireArray(root, "parts", file, "parts");
    // The blank page is the one picture without anything to fill.
    if (parts.empty() && picture.name != kBlankPage)
        throw ContentError(file, "parts", "the picture has no parts");
    if (parts.size() > static_cast<std::size_t>(kMaxParts)) {
        throw ContentError(file, "parts",
                           std::to_string(parts.size()) + " parts, more than " + std::to_string(kMaxParts));
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string field = "parts[" + std::to_string(i) + "]";
        auto part = LoadPart(packRoot, parts[i], file, field, *picture.outline, media);
        // The drawing contents key their colours by part name.
        if (!names.insert(part.name).second) {
            throw ContentError(file, field + ".name", "the part name \"" + part.name + "\" is used twice");
        }
        picture.parts.push_back(std::move(part));
    }
    return picture;
}

}  // namespace

std::shared_ptr<const ColouringPack> LoadColouringPack(const std::filesystem::path& packRoot) {
    const std::string file = kColouringIndex;
    const nlohmann::json root = ReadJsonFile(packRoot, file);
    RequireObject(root, file, "");
    const auto& list = RequireArray(root, "pictures", file, "pictures");
    if (list.empty()) throw ContentError(file, "pictures", "the book has no pictures");
    if (list.size() > static_cast<std::size_t>(kMaxPictures)) {
        throw ContentError(
            file, "pictures",
            std::to_string(list.size()) + " pictures, more than " + std::to_string(kMaxPictures));
    }
    auto pack = std::make_shared<ColouringPack>();
    std::set<std::string> names;
    // One budget of pixels for the whole book.
    PackMedia media;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = "pictures[" + std::to_string(i) + "]";
        if (!list[i].is_string()) throw ContentError(file, field, "must be a string");
        const std::string relative = list[i].get<std::string>();
        RequireFile(packRoot, relative, file, field, "the picture file");
        auto picture = LoadPicture(packRoot, relative, media);
        // Shapes are found by name, so a name may head only one page.
        if (!names.insert(picture.name).second) {
            throw ContentError(file, field, "the picture name \"" + picture.name + "\" is used twice");
        }
        // Checked, the pixels go back until the book first draws the picture: the book keeps
        // only the pictures around the page on screen decoded.
        picture.outline->texture()->Release();
        for (const auto& part : picture.parts) part.mask->texture()->Release();
        pack->pictures.push_back(std::move(picture));
    }
    return pack;
}
