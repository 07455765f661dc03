#pragma once
// The app's pictures, drawn by code: the drawing screen's tool icons in each colour (they double
// as the cursor), stamp pictures, the arrow cursor, the repeated texture of the pattern brush, and
// the pictures every button and dialog shows so a child who cannot read knows what it does.

#include <memory>

#include "platform/math.h"
#include "platform/render/sprite.h"

namespace game_icons {

enum class LineTool { Pencil, Crayon, Marker, Brush, DripBrush, PatternBrush };
enum class StampPicture { Star, Heart, Flower, Sun, Moon, Cloud, Fish, House };
inline constexpr int kStampPictureCount = 8;
enum class Command {
    Trash,
    Print,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    BrushSize,
    Home,
    Album,
    Previous,
    Next,
    Undo,
    Redo,
    Play,
    Replay,
    List,
    Star,
    More,
    Yes,
    No,
    Close,
    ThumbUp,
    Wifi,
    Music,
    Sound
};

// Upright, tip at the top; the sprite's pivot is the tip, so the cursor draws where it points.
std::shared_ptr<engine::Sprite> LineToolIcon(LineTool tool, engine::Color color);
std::shared_ptr<engine::Sprite> BucketIcon(engine::Color color);
// An eraser block, tip at the top like the line tools.
std::shared_ptr<engine::Sprite> EraserIcon();
std::shared_ptr<engine::Sprite> HandIcon();
std::shared_ptr<engine::Sprite> StampIcon(StampPicture picture);
engine::Color StampColor(StampPicture picture);
std::shared_ptr<engine::Sprite> ArrowCursor();
// A tile of stripes and dots in `color`, repeated along a pattern brush's stroke.
std::shared_ptr<engine::Sprite> PatternTile(engine::Color color);
std::shared_ptr<engine::Sprite> CommandIcon(Command command);
// A soft disc: the thickness choices and the cursor's shadow.
std::shared_ptr<engine::Sprite> Disc();
// A disc taking `share` of the square's side, centred on a clear square: a thickness choice
// whose whole square takes the press.
std::shared_ptr<engine::Sprite> DiscOfShare(float share);
// A round frame: the mark of the selected colour or picture.
std::shared_ptr<engine::Sprite> Ring();
// The page under the picture: a large square with small rounded corners.
std::shared_ptr<engine::Sprite> Page();
// A rounded square for buttons and panels; its sprite is named "button-face", a shape and no
// picture of its own.
std::shared_ptr<engine::Sprite> RoundedSquare();

}  // namespace game_icons
