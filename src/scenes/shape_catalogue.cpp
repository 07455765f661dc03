/*
 * Turns the pictures of a colouring pack into templates held by a ShapesManager. Each template is
 * an outline image that takes the pointer, with a "Parts" child holding a paper sheet and one
 * masked, pressable object per region. One pixels-per-unit value, worked out from the outline's
 * texture, scales everything in a template, so the regions stay in register with the outline.
 * Sorting orders are shifted below zero, which leaves zero and up to the strokes. The manager's
 * object stays inactive until its list is complete.
 */
#include "scenes/shape_catalogue.h"

#include <algorithm>
#include <memory>

#include "drawing/shape.h"
#include "drawing/shape_part.h"
#include "drawing/shapes_manager.h"
#include "drawing/ui_events.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "scenes/content/colouring_pack.h"
#include "scenes/shape_catalogue_layout.h"

using namespace engine;
using Quillon::Pictura::Logic::ShapePart;
using Quillon::Pictura::Logic::ShapesManager;
using Quillon::Pictura::Logic::UIEvents;

namespace {
// The pack together with the folder it came from, so that a request for another folder can be told
// apart.
struct CachedPack {
    std::filesystem::path root;
    std::shared_ptr<const ColouringPack> pack;
};

std::shared_ptr<const ColouringPack> PackAtRoot(const std::filesystem::path& root) {
    static CachedPack cached;
    // Only the latest pack is kept. When loading throws, the assignment never happens and the
    // earlier pack stays cached under its own root.
    if (!cached.pack || cached.root != root) cached = {root, LoadColouringPack(root)};
    return cached.pack;
}

// The same pixels at the scale of the drawing screen, centred.
std::shared_ptr<Sprite> Rescaled(const Sprite& sprite, float pixelsPerUnit) {
    return std::make_shared<Sprite>(sprite.texture(), sprite.rect(), Vector2{0.5f, 0.5f}, pixelsPerUnit,
                                    sprite.name());
}

// The shape's own pointer bindings; the album strips them from its thumbnails.
void BindDrawAreaPointer(EventTrigger& trigger) {
    // Looked up at each event and not once at binding: MakeShapeTemplate adds the UIEvents
    // component only after this call. While none is found, the event does nothing.
    auto commands = [] { return FindObjectOfType<UIEvents>(); };
    trigger.AddListener(EventTriggerType::PointerEnter, [commands] {
        if (auto* ui = commands()) ui->OnPointerEnterDrawArea();
    });
    trigger.AddListener(EventTriggerType::PointerExit, [commands] {
        if (auto* ui = commands()) {
            ui->OnPointerExitDrawArea();
            // Of these four handlers only the press enables the manager again; coming back into
            // the area does not.
            ui->DisableGameManager();
        }
    });
    trigger.AddListener(EventTriggerType::PointerDown, [commands] {
        if (auto* ui = commands()) {
            ui->OnDrawAreaClickDown();
            ui->EnableGameManager();
        }
    });
    trigger.AddListener(EventTriggerType::PointerUp, [commands] {
        if (auto* ui = commands()) ui->OnDrawAreaClickUp();
    });
}

// Parts lie below every stroke until filled: their pack order is kept among themselves and
// moved under the drawing's first sorting order.
int LowestStrokeFree(const ColouringPicture& picture, const ColouringPart& part) {
    // Example: orders 1, 2 and 5 become -5, -4 and -1. The search starts from 0, so a picture with
    // only negative orders still ends up below zero: -3 becomes -4.
    int highest = 0;
    for (const auto& other : picture.parts) highest = std::max(highest, other.sortingOrder);
    return part.sortingOrder - highest - 1;
}

void AddPart(Transform* parts, const ColouringPicture& picture, const ColouringPart& part,
             float pixelsPerUnit) {
    auto* object = GameObject::Create(part.name, parts);
    // Offsets come in pixels: a texture 1024 pixels on its longer side has about 200.8 pixels per
    // unit, so an offset of 512 becomes 2.55 units, half of kPictureSide.
    object->transform()->SetLocalPosition({part.offset.x / pixelsPerUnit, part.offset.y / pixelsPerUnit, 0});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Rescaled(*part.mask, pixelsPerUnit);
    renderer->color = Color::white();
    renderer->sortingOrder = LowestStrokeFree(picture, part);
    auto* collider = object->AddComponent<PixelMaskCollider2D>();
    collider->texture = part.mask->texture();
    const Vector2 size = renderer->sprite->worldSize();
    // Centred on the object like the sprite's pivot, so the mask is hit where it is drawn: a
    // sprite of 2 by 1 units gives {-1, -0.5, 2, 1}.
    collider->rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    auto* shapePart = object->AddComponent<ShapePart>();
    shapePart->spriteRenderer = renderer;
}

// Four pixels at four pixels per unit make a square of one unit, so AddPaper can use the picture's
// size directly as the scale. The sprite is made once and shared by every page.
std::shared_ptr<Sprite> PaperSprite() {
    static const auto sprite = [] {
        auto texture = std::make_shared<Texture>(4, 4, "paper");
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, Color::white());
        }
        texture->Apply();
        return Sprite::Create(texture, 4, "paper");
    }();
    return sprite;
}

// The page under the regions, as large as the picture: the bucket fills it where a press hits
// no region, and it lies below every part.
void AddPaper(Transform* parts, const ColouringPicture& picture, Vector2 size) {
    auto* object = GameObject::Create("Paper", parts);
    object->transform()->SetLocalScale({size.x, size.y, 1});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = PaperSprite();
    renderer->color = Color::white();
    // Every part's order is -1 or less, so starting from 0 never hides the true minimum. With
    // parts at -5, -4 and -1 the paper gets -6; with no parts it gets -1.
    int lowest = 0;
    for (const auto& part : picture.parts) lowest = std::min(lowest, LowestStrokeFree(picture, part));
    renderer->sortingOrder = lowest - 1;
    auto* shapePart = object->AddComponent<ShapePart>();
    shapePart->spriteRenderer = renderer;
    // The paper gets no collider, unlike a region; this flag is what sets it apart from the other
    // parts.
    shapePart->background = true;
}

GameObject* MakeShapeTemplate(const ColouringPicture& picture) {
    auto* shape = GameObject::CreateTemplate(picture.name, true);
    const auto& texture = *picture.outline->texture();
    // The longer side decides and the shorter one follows in proportion: a texture of 1020 by 510
    // has 200 pixels per unit and stands 5.1 by 2.55 units large.
    const float pixelsPerUnit =
        static_cast<float>(std::max(texture.width(), texture.height())) / kPictureSide;
    auto* rect = shape->transform()->asRect();
    rect->sizeDelta = {static_cast<float>(texture.width()) / pixelsPerUnit,
                       static_cast<float>(texture.height()) / pixelsPerUnit};
    auto* outline = shape->AddComponent<Image>();
    outline->sprite = Rescaled(*picture.outline, pixelsPerUnit);
    shape->AddComponent<Quillon::Pictura::Logic::Shape>();
    BindDrawAreaPointer(*shape->AddComponent<EventTrigger>());
    shape->AddComponent<UIEvents>();
    auto* parts = GameObject::CreateUI("Parts", shape->transform());
    parts->transform()->asRect()->sizeDelta = rect->sizeDelta;
    AddPaper(parts->transform(), picture, rect->sizeDelta);
    for (const auto& part : picture.parts) AddPart(parts->transform(), picture, part, pixelsPerUnit);
    return shape;
}
}  // namespace

void AddShapeCatalogue(const std::filesystem::path& packRoot) {
    auto* object = GameObject::Create("ShapesManager");
    // Inactive until the list is filled, so the manager does not start up on an empty one. If it
    // registered itself as the instance before the check below, the first copy would be left
    // without templates too.
    object->SetActive(false);
    auto* catalogue = object->AddComponent<ShapesManager>();
    // A later scene's copy removes itself at once; its templates would never be used.
    if (!ShapesManager::instance) {
        // The returned pointer may be gone before the loop body runs; the static cache in
        // PackAtRoot is what keeps the pictures alive, so nothing in the loop may load another
        // root.
        for (const auto& picture : PackAtRoot(packRoot)->pictures) {
            auto shape = std::make_shared<ShapesManager::Shape>();
            shape->gameTemplate = MakeShapeTemplate(picture);
            catalogue->shapes.push_back(std::move(shape));
        }
    }
    object->SetActive(true);
}
