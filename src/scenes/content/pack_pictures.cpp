/*
 * Reads checked whole numbers and pictures out of pack JSON. RequirePicture chains the steps: take
 * the path string from the object, resolve it to a regular file, decode it through PackMedia, then
 * wrap the texture in a sprite. Failures are reported against the file and field the caller passes
 * in.
 */
#include "scenes/content/pack_pictures.h"

#include <cstdint>

#include "scenes/content/content_error.h"
#include "scenes/content/json_file.h"
#include "scenes/content/pack_path.h"

namespace {
constexpr long long kLargestInt = 1000000;
}  // namespace

int RequireInt(const nlohmann::json& object, const std::string& name, const std::string& file,
               const std::string& field) {
    const auto found = object.find(name);
    if (found == object.end()) throw ContentError(file, field, "is missing");
    // Signed and unsigned integers both pass; 2.0 is stored as a floating-point number and is
    // refused.
    if (!found->is_number_integer()) throw ContentError(file, field, "must be a whole number");
    // A number above the signed range is unsigned in the document: reading it as signed wraps it.
    const bool tooLarge = found->is_number_unsigned() && found->get<std::uint64_t>() > kLargestInt;
    // 18446744073709551615 would read as -1 and pass the range check; 1000001 takes its place, so
    // the check below refuses it.
    const long long value = tooLarge ? kLargestInt + 1 : found->get<long long>();
    if (value < -kLargestInt || value > kLargestInt) {
        throw ContentError(file, field, "is out of range (-1000000 to 1000000)");
    }
    return static_cast<int>(value);
}

std::filesystem::path RequireFile(const std::filesystem::path& packRoot, const std::string& relative,
                                  const std::string& file, const std::string& field,
                                  const std::string& what) {
    return RequirePackFile(packRoot, relative, file, field, what);
}

std::shared_ptr<engine::Sprite> RequirePicture(const std::filesystem::path& packRoot,
                                               const nlohmann::json& object, const std::string& name,
                                               const std::string& file, const std::string& field,
                                               PackMedia& media) {
    const std::string relative = RequireString(object, name, file, field);
    const auto path = RequireFile(packRoot, relative, file, field, "the picture");
    auto texture = media.Picture(path);
    // The loader's error line says why (the file and its size when too large).
    if (!texture) throw ContentError(file, field, "the picture \"" + relative + "\" cannot be read");
    // The sprite's name comes from the path as written, so "pictures/letters/A.png" gives "A" even
    // when that is a link to another file.
    return engine::Sprite::Create(texture, 100, std::filesystem::path(relative).stem().string());
}

std::shared_ptr<engine::Sprite> RequirePicture(const std::filesystem::path& packRoot,
                                               const nlohmann::json& object, const std::string& name,
                                               const std::string& file, const std::string& field) {
    // A cache for this call alone: nothing is shared with other calls, and the pixel budget starts
    // full.
    PackMedia media;
    return RequirePicture(packRoot, object, name, file, field, media);
}
