#pragma once
// Small helpers the scene builders share to author cameras, canvases, panels, texts and buttons.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui.h"

namespace scene_kit {

inline constexpr engine::Vector2 kReference{720, 1280};

engine::Color Rgb(int r, int g, int b);

void AddCamera(engine::Color background);
// A screen-space canvas of the reference size.
engine::GameObject* AddCanvas(const std::string& name, int sortingOrder = 0);

// Anchors, pivot, position and size of a UI object in one call.
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 position, engine::Vector2 size,
                             engine::Vector2 pivot = {0.5f, 0.5f});
// Centred on its parent's anchor point `anchor` ({0.5, 0.5} is the middle).
engine::RectTransform* At(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 position,
                          engine::Vector2 size);
engine::RectTransform* Stretch(engine::GameObject* object);

engine::Image* AddPanel(engine::GameObject* object, engine::Color color,
                        std::shared_ptr<engine::Sprite> sprite = nullptr);
engine::Text* AddLabel(engine::GameObject* object, const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A coloured button with a centred label child "{name}Label"; `onClick` is bound to its listeners.
engine::Button* AddButton(engine::GameObject* object, engine::Color color, const std::string& label,
                          std::function<void()> onClick = {});

// The side every control has at least, in reference pixels, and the space between two.
inline constexpr float kTargetSide = 120;
inline constexpr float kTargetGap = 16;
// Captions under the pictures: dark on the buttons' light colours, readable against each.
inline constexpr engine::Color kCaptionInk{40.0f / 255, 36.0f / 255, 80.0f / 255, 1};

// A rounded button a child knows by its picture `icon` (a child "{name}Icon"), with `caption` as
// a small line of text under it ("{name}Label", none when empty); the caption is also what the
// button is called aloud.
engine::Button* AddPictureButton(engine::GameObject* object, engine::Color color,
                                 std::shared_ptr<engine::Sprite> icon, const std::string& caption,
                                 std::function<void()> onClick = {});

// A vertical scroll view on `list` whose content ("Content") lays its children out in a grid of
// `columns` columns, growing with them; returns the grid (the scroll is on `list`).
engine::GridLayoutGroup* AddScrollGrid(engine::GameObject* list, int columns, engine::Vector2 cellSize,
                                       engine::Vector2 spacing, engine::RectPadding padding);

// A strip on `strip` that scrolls sideways (clamped) over one row of finger-sized cells, laid out
// by the grid on its content `contentName`; returns the grid (the scroll is on `strip`).
engine::GridLayoutGroup* AddSideStrip(engine::GameObject* strip, const std::string& contentName);

}  // namespace scene_kit
