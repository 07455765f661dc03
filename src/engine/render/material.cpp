/*
 * Stores colours and textures by property id for materials and for property blocks. The overloads
 * that take a name turn it into an id through Shader::PropertyToID and pass it to the id overload,
 * so both reach the same value. A material keeps "_Color" and "_MainTex" in members of their own
 * and the rest in maps, while a block keeps everything in its maps.
 */
#include "platform/render/material.h"

#include <mutex>
#include <string>

#include "platform/console.h"

namespace engine {

namespace {
// Looked up once and then kept, so later calls skip the lock and the string that PropertyToID
// needs.
int ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    // The one shader 2D content needs; its look lives in the binding's blending.
    static const auto spritesDefault = std::make_shared<const Shader>("Sprites/Default");
    // Every successful call shares this one object; any other name is logged and gives null, which
    // Material::Create passes on to its caller.
    if (name == spritesDefault->name()) return spritesDefault;
    Debug::LogError("Shader::Find: no shader named \"" + std::string(name) + "\"");
    return nullptr;
}

int Shader::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard lock(mutex);
    // The size is read before the insertion, so the first name gets 1 and the second 2. A known
    // name keeps its old id and the new number is dropped. Entries are never removed, so an id
    // stays valid and unique while the program runs.
    const auto [at, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return at->second;
}

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto shader = Shader::Find(shaderName);
    if (!shader) return nullptr;
    return std::make_shared<Material>(std::move(shader));
}

void Material::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
void Material::SetColor(int id, const Color& value) {
    // "_Color" must not land in the map as well: GetColor reads it from the member alone.
    if (id == ColorId())
        color = value;
    else
        colors_[id] = value;
}
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
Color Material::GetColor(int id) const {
    if (id == ColorId()) return color;
    const auto found = colors_.find(id);
    // A colour never set reads as white, with no sign that it was missing.
    return found == colors_.end() ? Color::white() : found->second;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
}
void Material::SetTexture(int id, std::shared_ptr<Texture> value) {
    if (id == MainTexId())
        mainTexture = std::move(value);
    else
        textures_[id] = std::move(value);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
std::shared_ptr<Texture> Material::GetTexture(int id) const {
    if (id == MainTexId()) return mainTexture;
    const auto found = textures_.find(id);
    return found == textures_.end() ? nullptr : found->second;
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(int id, const Color& value) { colors_[id] = value; }
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
}
void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<Texture> value) {
    textures_[id] = std::move(value);
}
// Unlike a material, an unset colour comes back empty, so the caller can tell it from one set to
// white.
std::optional<Color> MaterialPropertyBlock::GetColor(int id) const {
    const auto found = colors_.find(id);
    if (found == colors_.end()) return std::nullopt;
    return found->second;
}
std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
    const auto found = textures_.find(id);
    // Null means either never set or set to null.
    return found == textures_.end() ? nullptr : found->second;
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
void MaterialPropertyBlock::Clear() {
    colors_.clear();
    textures_.clear();
}

}  // namespace engine
