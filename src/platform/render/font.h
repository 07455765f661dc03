#pragma once
// A TrueType font by file; the binding rasterises it at the sizes text asks for.

#include <memory>
#include <string>

namespace engine {

class Font {
public:
    explicit Font(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    // The font every text falls back to (DejaVu Sans, found on the machine at start-up).
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);

private:
    std::string path_;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
