/*
 * Small builders with which scenes author their object trees in code: camera, canvases, rect
 * placement, panels, labels, buttons and scrolling grids. Place does the layout work, with At and
 * Stretch as its short forms, and the button builders combine panels and labels with child objects
 * named after the button. Most return the component they made, so that callers can adjust it
 * afterwards.
 */
#include "scenes/scene_kit.h"

#include "platform/render/camera.h"
#include "scenes/game_scene_icons.h"

using namespace engine;

namespace scene_kit {

// Each part must be within 0 to 255, because the cast keeps only the low eight bits: 256 would
// become 0.
Color Rgb(int r, int g, int b) {
    return Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                            static_cast<std::uint8_t>(b));
}

void AddCamera(Color background) {
    auto* object = GameObject::Create("MainCamera");
    object->tag = "MainCamera";
    object->transform()->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    // This is half the visible height, so the view is 12.8 units high.
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = background;
}

GameObject* AddCanvas(const std::string& name, int sortingOrder) {
    auto* object = GameObject::CreateUI(name);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->referenceResolution = kReference;
    canvas->sortingOrder = sortingOrder;
    return object;
}

// The size is added to the span between the anchors. With equal anchors it is the plain size; with
// anchors at opposite edges it is a difference from the parent's, so a negative value leaves a
// margin.
RectTransform* Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                     Vector2 pivot) {
    auto* rect = object->transform()->asRect();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* At(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    return Place(object, anchor, anchor, position, size);
}

RectTransform* Stretch(GameObject* object) { return Place(object, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

Image* AddPanel(GameObject* object, Color color, std::shared_ptr<Sprite> sprite) {
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    // Tested on the image, since the parameter has been moved from by now. A panel without a
    // sprite has no shape to keep; a caller that wants its sprite stretched over the rect turns
    // this off afterwards.
    image->preserveAspect = image->sprite != nullptr;
    return image;
}

Text* AddLabel(GameObject* object, const std::string& text, int fontSize, Color color, TextAnchor alignment) {
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // A label lies over its button, so it must let presses through to what is beneath.
    label->raycastTarget = false;
    return label;
}

Button* AddButton(GameObject* object, Color color, const std::string& label, std::function<void()> onClick) {
    AddPanel(object, color);
    auto* button = object->AddComponent<Button>();
    if (!label.empty()) {
        // Callers find this child by the object's name plus "Label", so the suffix cannot change
        // on its own.
        auto* text = GameObject::CreateUI(object->name + "Label", object->transform());
        Stretch(text);
        AddLabel(text, label, 40, Color::white());
    }
    // An empty function is left out, since calling one throws.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Button* AddPictureButton(GameObject* object, Color color, std::shared_ptr<Sprite> icon,
                         const std::string& caption, std::function<void()> onClick) {
    auto* background = AddPanel(object, color, game_icons::RoundedSquare());
    background->preserveAspect = false;
    auto* button = object->AddComponent<Button>();
    button->label = caption;
    const float captionHeight = caption.empty() ? 0 : 34;
    auto* picture = GameObject::CreateUI(object->name + "Icon", object->transform());
    // The caption's strip is taken from the picture's height. On a 170 square button with a
    // caption, the picture's area is 170 - 28 = 142 wide and 170 - 62 = 108 high, raised by 17 to
    // leave room below. The "Icon" suffix is used by callers to find it.
    Place(picture, {0, 0}, {1, 1}, {0, captionHeight / 2}, {-28, -28 - captionHeight});
    AddPanel(picture, Color::white(), std::move(icon))->raycastTarget = false;
    if (!caption.empty()) {
        auto* text = GameObject::CreateUI(object->name + "Label", object->transform());
        Place(text, {0, 0}, {1, 0}, {0, 8}, {-8, captionHeight}, {0.5f, 0});
        AddLabel(text, caption, 26, kCaptionInk);
    }
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

GridLayoutGroup* AddScrollGrid(GameObject* list, int columns, Vector2 cellSize, Vector2 spacing,
                               RectPadding padding) {
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = GameObject::CreateUI("Content", list->transform());
    // Pinned to the list's top edge with a top pivot, so the content takes the list's width and
    // grows downwards as the grid fits its height to the rows.
    Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = spacing;
    grid->padding = padding;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->fitHeightToContent = true;
    scroll->content = content->transform()->asRect();
    return grid;
}

GridLayoutGroup* AddSideStrip(GameObject* strip, const std::string& contentName) {
    auto* scroll = strip->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 60;
    auto* content = GameObject::CreateUI(contentName, strip->transform());
    // Pinned to the left edge at full height, so the content grows to the right as the grid fits
    // its width.
    Place(content, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->cellSize = {kTargetSide, kTargetSide};
    grid->spacing = {kTargetGap, 0};
    // Half a gap at each end and whole gaps between make n cells take n * (kTargetSide +
    // kTargetGap) in width.
    grid->padding = {kTargetGap / 2, kTargetGap / 2, kTargetGap / 2, kTargetGap / 2};
    grid->childAlignment = TextAnchor::MiddleLeft;
    grid->fitWidthToContent = true;
    scroll->content = content->transform()->asRect();
    return grid;
}

}  // namespace scene_kit
