/*
 * Switches canvas groups, tests what a camera sees, and changes how renderers look. Null objects
 * are accepted throughout: setters do nothing and tests answer false. Texture and colour changes
 * read the renderer's property block, alter one entry and write it back, so its other overrides
 * survive and the shared material stays untouched.
 */
#include "frame/utility/frame_work_utility.h"

using namespace engine;

void FrameWorkUtility::SetActive(CanvasGroup* canvasGroup, bool isActive, float fadeTime) {
    if (!canvasGroup) return;
    // Stops an earlier fade, which would otherwise keep writing alpha over the value set below.
    Tweens::Kill(canvasGroup);
    const float alpha = isActive ? 1.0f : 0.0f;
    if (fadeTime > 0) {
        Tweens::DOFade(canvasGroup, alpha, fadeTime);
    } else {
        canvasGroup->alpha = alpha;
    }
    // Changes at once even during a fade, so a panel that is fading out already lets input
    // through.
    canvasGroup->blocksRaycasts = isActive;
}

void FrameWorkUtility::IsVisible(CanvasGroup* canvasGroup, bool isVisible, float minAlpha) {
    if (!canvasGroup) return;
    canvasGroup->alpha = isVisible ? 1.0f : minAlpha;
    canvasGroup->blocksRaycasts = isVisible;
}

bool FrameWorkUtility::IsVisible(const Camera* camera, Vector3 position) {
    if (!camera) return false;
    const Vector3 viewport = camera->WorldToViewportPoint(position);
    // The depth test matters because a point behind the camera can also project into the 0 to 1
    // range. Points on the border count as visible.
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1 && viewport.z > 0;
}

bool FrameWorkUtility::IsObjectVisible(const Camera* camera, const Renderer* renderer) {
    return camera && renderer && camera->SeesBounds(*renderer);
}

void FrameWorkUtility::ChangeMaterial(Renderer* rend, std::shared_ptr<Material> mat, int index) {
    if (!rend) return;
    // Edits a copy of the list and assigns it back whole, so the other slots keep their materials.
    auto materials = rend->sharedMaterials;
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        Debug::LogError("ChangeMaterial: " + rend->name() + " has no material slot " + std::to_string(index));
        return;
    }
    materials[static_cast<std::size_t>(index)] = std::move(mat);
    rend->sharedMaterials = std::move(materials);
}

void FrameWorkUtility::ChangeTextureProp(Renderer* renderer, std::shared_ptr<Texture> tex) {
    if (!renderer) return;
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetTexture("_MainTex", std::move(tex));
    renderer->SetPropertyBlock(block);
}

void FrameWorkUtility::ChangeColorProp(Renderer* renderer, Color color) {
    if (!renderer) return;
    // Looked up on the first call only, then reused for every renderer.
    static const int colorId = Shader::PropertyToID("_Color");
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetColor(colorId, color);
    renderer->SetPropertyBlock(block);
}

void FrameWorkUtility::SetColor(Renderer* renderer, Color color) {
    if (!renderer) return;
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", color);
    renderer->SetPropertyBlock(block);
}

void FrameWorkUtility::SetLayerRecursively(GameObject* obj, int layer) {
    if (!obj) return;
    obj->layer = layer;
    // Descends through the children's children too, so the whole subtree ends up on the layer.
    for (const auto& child : obj->children()) SetLayerRecursively(child.get(), layer);
}
