/*
 * Holds the catalogue of shapes across scenes and limits how many of their textures stay loaded.
 * Keeping and counting both rest on PicturesOf, which gathers a shape's textures from its live
 * objects, so the two agree on what belongs to a shape.
 */
#include "drawing/shapes_manager.h"

#include <algorithm>
#include <set>

#include "platform/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

namespace Quillon::Pictura::Logic {

namespace {
// The textures a shape draws and hit-tests with: its outline, its parts' masks and colliders.
std::set<engine::Texture*> PicturesOf(const ShapesManager::Shape* shape) {
    // A set, since several parts may share one texture.
    std::set<engine::Texture*> found;
    if (!shape || !shape->gameTemplate) return found;
    const engine::GameObject& object = *shape->gameTemplate;
    const auto add = [&found](const std::shared_ptr<engine::Sprite>& sprite) {
        if (sprite && sprite->texture()) found.insert(sprite->texture().get());
    };
    for (auto* image : object.GetComponentsInChildren<engine::Image>(true)) add(image->sprite);
    for (auto* renderer : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) add(renderer->sprite);
    for (auto* collider : object.GetComponentsInChildren<engine::PixelMaskCollider2D>(true)) {
        if (collider->texture) found.insert(collider->texture.get());
    }
    return found;
}
}  // namespace

void ShapesManager::Awake() {
    // A second manager gives way to the kept one, so the selection survives a scene change.
    if (instance && instance != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    lastSelectedShape = 0;
}

void ShapesManager::KeepPicturesOf(int first, int last) {
    // A texture shared by a kept shape and another one stays.
    std::set<engine::Texture*> kept;
    // The range is inclusive and cut to the list: first -1 and last 1 keep shapes 0 and 1. If last
    // is below first, nothing is kept and all the shapes' textures are released.
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(shapes.size()); ++i) {
        const auto pictures = PicturesOf(shapes[static_cast<std::size_t>(i)].get());
        kept.insert(pictures.begin(), pictures.end());
    }
    for (const auto& shape : shapes) {
        for (engine::Texture* texture : PicturesOf(shape.get())) {
            if (!kept.count(texture)) texture->Release();
        }
    }
}

int ShapesManager::DecodedPictures() const {
    int decoded = 0;
    for (const auto& shape : shapes) {
        const auto pictures = PicturesOf(shape.get());
        // Counts shapes, not textures: one reloadable texture still loaded adds 1, however many
        // the shape has, and a shared one counts for each shape using it.
        decoded += std::any_of(pictures.begin(), pictures.end(), [](const engine::Texture* texture) {
            return texture->reloadable() && !texture->released();
        });
    }
    return decoded;
}

namespace {
const engine::StaticReset shapesManagerStatics = engine::ResetToInitial(ShapesManager::instance);
}  // namespace

}  // namespace Quillon::Pictura::Logic
