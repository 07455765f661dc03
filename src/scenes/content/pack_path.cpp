/*
 * Turns a path written in the pack into a real location and checks that it lies under the pack's
 * real root. The text is examined first, for emptiness, roots and "..", then the resolved
 * location, which catches links. RequirePackFile builds on that and looks at the file's kind
 * before its size.
 */
#include "scenes/content/pack_path.h"

#include <algorithm>

#include "scenes/content/content_error.h"

namespace fs = std::filesystem;

namespace {
// The real location of `path`: links resolved as far as the path exists.
fs::path RealPath(const fs::path& path) {
    // The error_code overload reports failure instead of throwing; the path is then only tidied as
    // text, without following links.
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : real;
}

bool IsWithin(const fs::path& path, const fs::path& root) {
    // Compares whole components: root /pack accepts /pack/a but not /pack2/a, which a plain text
    // prefix would let through.
    const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

fs::path ResolvePackPath(const fs::path& packRoot, const std::string& relative, const std::string& file,
                         const std::string& field) {
    if (relative.empty()) throw ContentError(file, field, "the path is empty");
    const fs::path path(relative);
    // On Windows "D:a" and "/a" are not absolute, yet joined to a root on drive C they replace it
    // wholly or in part, hence the two root tests.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        throw ContentError(
            file, field, Quoted(relative) + " must be a path inside the content pack, not an absolute path");
    }
    for (const auto& part : path) {
        if (part == "..") {
            throw ContentError(file, field,
                               Quoted(relative) + " must not leave the content pack with \"..\"");
        }
    }
    // The root is resolved as well; a pack opened through a link would otherwise seem to hold none
    // of its own files.
    const fs::path root = RealPath(packRoot);
    const fs::path real = RealPath(packRoot / path);
    if (!IsWithin(real, root)) {
        throw ContentError(file, field,
                           Quoted(relative) + " leads outside the content pack through a symbolic link");
    }
    return real;
}

fs::path RequirePackFile(const fs::path& packRoot, const std::string& relative, const std::string& file,
                         const std::string& field, const std::string& what, std::uintmax_t maxBytes) {
    const fs::path path = ResolvePackPath(packRoot, relative, file, field);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) throw ContentError(file, field, what + " " + Quoted(relative) + " is missing");
    if (fs::is_directory(status)) {
        throw ContentError(file, field, what + " " + Quoted(relative) + " is a folder, not a file");
    }
    if (!fs::is_regular_file(status)) {
        throw ContentError(file, field, what + " " + Quoted(relative) + " is not a regular file");
    }
    // file_size reports failure through error, and a size that cannot be read is refused too.
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > maxBytes) {
        throw ContentError(file, field,
                           what + " " + Quoted(relative) + " is larger than the " + std::to_string(maxBytes) +
                               " bytes a pack file may have");
    }
    return path;
}
