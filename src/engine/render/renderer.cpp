/*
 * Works out what a renderer draws with by layering the first shared material and the property
 * block over the renderer's own values. Colours from all three multiply together, while for the
 * texture the block wins over the material and the material over the renderer's own. The material
 * setters replace slot 0 of the list and leave the other slots as they are.
 */
#include "platform/render/renderer.h"

#include "engine/render/draw_stamp.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials[0] = std::move(material);
}

// The first call copies the shared material, or creates a default one when there is none, and puts
// the copy in slot 0. Later calls return that same copy until another shared material is set.
std::shared_ptr<Material> Renderer::material() {
    const auto shared = sharedMaterial();
    if (shared && shared == owned_) return owned_;
    SetMaterial(shared ? std::make_shared<Material>(*shared) : Material::Create("Sprites/Default"));
    return owned_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    owned_ = material;
    SetSharedMaterial(std::move(material));
}

Color Renderer::ResolveColor(const Color& own) const {
    static const int colorId = Shader::PropertyToID("_Color");
    Color result = own;
    // Read in place: this runs for every renderer in every frame.
    if (!sharedMaterials.empty() && sharedMaterials.front()) result = sharedMaterials.front()->color * result;
    if (const auto block = properties_.GetColor(colorId)) result = result * *block;
    return result;
}

// Zero means that no stamp can speak for the material's look. The colour is hashed beside the
// address because a material can be edited in place.
std::uint64_t Renderer::MaterialStamp() const {
    // Textures and property blocks change in ways no field here shows.
    if (hasProperties_) return 0;
    StampHasher stamp;
    if (!sharedMaterials.empty() && sharedMaterials.front()) {
        const Material& m = *sharedMaterials.front();
        if (m.mainTexture) return 0;
        stamp.Pointer(&m).Float(m.color.r).Float(m.color.g).Float(m.color.b).Float(m.color.a);
    } else {
        stamp.Word(sharedMaterials.size());
    }
    return stamp.value();
}

const Texture* Renderer::ResolveTexture(const Texture* own) const {
    static const int mainTexId = Shader::PropertyToID("_MainTex");
    if (auto block = properties_.GetTexture(mainTexId)) return block.get();
    if (!sharedMaterials.empty() && sharedMaterials.front() && sharedMaterials.front()->mainTexture)
        return sharedMaterials.front()->mainTexture.get();
    return own;
}

}  // namespace engine
