/*
 * Takes a thumbnail's number from its name when ID is still -1 at Start. A name without a dash
 * leaves ID unset silently; a dash followed by anything but a whole number is logged.
 */
#include "drawing/table_shape.h"

#include <charconv>
#include <string>

namespace Quillon::Pictura::Logic {

void TableShape::Start() {
    if (ID != -1) return;
    // Thumbnails are named "Shape-{number}".
    const std::string& own = gameObject()->name;
    const auto dash = own.find('-');
    if (dash == std::string::npos) return;
    const auto next = own.find('-', dash + 1);
    const std::string piece =
        own.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);
    int parsed = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), parsed);
    // "Shape-12-b" gives 12, as the piece ends at the second dash. "Shape-12b" is refused because
    // parsing stops before the end.
    if (error != std::errc() || end != piece.data() + piece.size() || piece.empty()) {
        engine::Debug::LogError("TableShape: the name \"" + own + "\" carries no shape number");
        return;
    }
    ID = parsed;
}

namespace {
const engine::StaticReset tableShapeStatics = engine::ResetToInitial(TableShape::selectedShape);
}  // namespace

}  // namespace Quillon::Pictura::Logic
