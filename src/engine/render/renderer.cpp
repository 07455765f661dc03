#include "platform/render/renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials[0] = std::move(material);
}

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

const Texture* Renderer::ResolveTexture(const Texture* own) const {
    static const int mainTexId = Shader::PropertyToID("_MainTex");
    if (auto block = properties_.GetTexture(mainTexId)) return block.get();
    if (!sharedMaterials.empty() && sharedMaterials.front() && sharedMaterials.front()->mainTexture)
        return sharedMaterials.front()->mainTexture.get();
    return own;
}

}  // namespace engine
