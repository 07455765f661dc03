#include "scenes/content/pack_path.h"

#include "scenes/content/content_error.h"

std::filesystem::path ResolvePackPath(const std::filesystem::path& packRoot, const std::string& relative,
                                      const std::string& file, const std::string& field) {
    if (relative.empty()) throw ContentError(file, field, "the path is empty");
    const std::filesystem::path path(relative);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        throw ContentError(
            file, field, "\"" + relative + "\" must be a path inside the content pack, not an absolute path");
    }
    for (const auto& part : path) {
        if (part == "..")
            throw ContentError(file, field,
                               "\"" + relative + "\" must not leave the content pack with \"..\"");
    }
    return packRoot / path;
}
