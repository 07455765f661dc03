#include "scenes/game_scene_landscape.h"

#include <algorithm>
#include <string>

#include "platform/ui.h"
#include "scenes/game_scene_layout.h"
#include "scenes/scene_kit.h"
#include "scenes/screen_shape.h"
#include "scenes/shape_catalogue_layout.h"

using namespace engine;
using namespace scene_kit;

namespace {
const Color kColumn = Color::FromBytes(110, 90, 200);  // the colour of the bars they stand for
constexpr float kHalf = kRow / 2;

// A column `columns` cells wide from `bottom` to the top, `x` in from its side.
Placement Column(Vector2 anchorX, Vector2 pivot, float x, float columns, float bottom) {
    return {{anchorX.x, 0}, {anchorX.y, 1}, pivot, {columns * kRow, -bottom}, {x, bottom / 2}};
}

// A control in row `row` from the top of its column, `x` from its parent's left or right edge.
Placement Cell(float anchorX, float x, int row) {
    return {{anchorX, 1},
            {anchorX, 1},
            {0.5f, 0.5f},
            {kTargetSide, kTargetSide},
            {x, -kHalf - static_cast<float>(row) * kRow}};
}

const Placement kStretched{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// A strip's grid in a column: two cells a row from the top down, growing with its cells.
const Placement kColumnGrid{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}};
const StripShape kTwoAcross{
    false, true, GridLayoutGroup::Constraint::FixedColumnCount, 2, TextAnchor::UpperCenter, false, true};

// The page's square in canvas units: as large as fits between the inner columns, under the
// picture's number.
Rect PageBox(Vector2 canvas) {
    constexpr float kTagHeight = 52 + 6;
    const float left = 3 * kRow + kTargetGap, right = canvas.x - 3 * kRow - kTargetGap;
    const float bottom = kBannerStrip + kTargetGap, top = canvas.y - kTagHeight - kTargetGap;
    const float side = std::max(0.0f, std::min(right - left, top - bottom));
    return {(left + right - side) / 2, (bottom + top - side) / 2, side, side};
}

// The drawing camera's rectangle: as wide as the window and tall enough that the unzoomed page
// fills PageBox, with the camera's centre where the picture's lift puts it.
Rect DrawCameraArea(Vector2 canvas) {
    const Rect page = PageBox(canvas);
    const float perUnit = page.height / (kPictureSide + 0.25f);
    const float height = 2 * kDrawCameraSize * perUnit;
    const float centre = page.center().y - kPictureLift * perUnit;
    return {0, centre - height / 2, canvas.x, height};
}

void Place(ScreenShape& shape, GameObject* canvas, const std::string& path, const Placement& landscape) {
    if (Transform* found = canvas->transform()->Find(path))
        shape.placed.push_back({found->asRect(), landscape});
}

void AddStrip(ScreenShape& shape, GameObject* canvas, const std::string& strip, const std::string& grid) {
    Transform* scroll = canvas->transform()->Find(strip);
    Transform* cells = canvas->transform()->Find(strip + "/" + grid);
    if (!scroll || !cells) return;
    shape.strips.push_back(
        {scroll->GetComponent<ScrollRect>(), cells->GetComponent<GridLayoutGroup>(), kTwoAcross});
    Place(shape, canvas, strip, kStretched);
    Place(shape, canvas, strip + "/" + grid, kColumnGrid);
}
}  // namespace

// Each reaches under its neighbour and down over the banner strip, whose colour it has, so no
// seam shows where two edges of one colour meet.
void AddCommandColumns(GameObject* canvas) {
    const struct {
        const char* name;
        Placement place;
    } columns[] = {{"CommandColumnLeft", Column({0, 0}, {0, 0.5f}, 0, 2, 0)},
                   {"CommandColumnRight", Column({1, 1}, {1, 0.5f}, 0, 2, 0)}};
    for (const auto& column : columns) {
        auto* object = GameObject::CreateUI(column.name, canvas->transform());
        column.place.ApplyTo(*object->transform()->asRect());
        AddPanel(object, kColumn)->raycastTarget = false;
        object->SetActive(false);
    }
}

void AddLandscapeLayout(GameObject* canvas, const DrawingCameras& cameras) {
    auto* shape = canvas->AddComponent<ScreenShape>();
    shape->canvas = canvas->GetComponent<Canvas>();
    shape->windowCamera = cameras.backdrop;
    shape->dialogNames = {"TrashConfirmCanvas", "PrintConfirmationCanvas", "ParentalGateCanvas"};
    for (const char* column : {"CommandColumnLeft", "CommandColumnRight"}) {
        if (Transform* found = canvas->transform()->Find(column))
            shape->landscapeOnly.emplace_back(found->gameObject());
    }

    // The top bar gives its commands to the two outer columns.
    Place(*shape, canvas, "CommandBar", kStretched);
    if (Transform* bar = canvas->transform()->Find("CommandBar"))
        shape->portraitOnly.emplace_back(bar->GetComponent<Image>());
    const char* const left[] = {"Main", "LoadAlbumScene", "PreviousButtonClickEvent", "NextButtonClickEvent",
                                "ShowTrashConfirmDialog"};
    const char* const right[] = {"UndoButton", "RedoClickEvent", "OnZoomInPress", "OnZoomOutPress",
                                 "ResetZoom"};
    for (int row = 0; row < 5; ++row) {
        Place(*shape, canvas, std::string("CommandBar/") + left[row], Cell(0, kHalf, row));
        Place(*shape, canvas, std::string("CommandBar/") + right[row], Cell(1, -kHalf, row));
    }

    // The tools two across beside the left column, print below the commands there; the colours
    // or stamps two across beside the right column, the thickness button below the commands.
    Place(*shape, canvas, "ToolBar", Column({0, 0}, {0, 0.5f}, kRow, 2, 0));
    AddStrip(*shape, canvas, "ToolBar/ToolStrip", "Tools");
    Place(*shape, canvas, "ToolBar/PrintClickEvent", Cell(0, -kHalf, 5));
    Place(*shape, canvas, "ContentTray", Column({1, 1}, {1, 0.5f}, -kRow, 2, kBannerStrip));
    AddStrip(*shape, canvas, "ContentTray/ContentStrip", "ToolContents");
    Place(*shape, canvas, "ContentTray/OpenCloseBrushSizeBanner", Cell(1, kHalf, 5));
    // Over the colours' inner half, its choices on their rows, the thinnest beside its button.
    if (Transform* banner = canvas->transform()->Find("BrushSizeBanner")) {
        Place(*shape, canvas, "BrushSizeBanner",
              {{1, 1}, {1, 1}, {1, 1}, banner->asRect()->sizeDelta, {-kRow, -2 * kRow}});
    }
    Place(*shape, canvas, "ShapeOrderTag", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {150, 52}, {0, -6}});
    Place(*shape, canvas, "DrawArea",
          {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-6 * kRow, -kBannerStrip}, {0, kBannerStrip / 2}});

    const auto whole = [](Vector2 size) { return Rect{0, 0, size.x, size.y}; };
    shape->cameras.push_back({cameras.backdrop, whole});
    shape->cameras.push_back({cameras.draw, DrawCameraArea});
    // The pointer's picture keeps the controls' scale.
    shape->cameras.push_back(
        {cameras.cursor, DrawCameraArea, cameras.cursor->orthographicSize / kReference.y});
}
