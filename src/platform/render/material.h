#pragma once
// Shaders by name, materials made from them, and per-renderer property overrides.
//
//   auto material = Material::Create("Sprites/Default");   // unlit, alpha-blended, main texture
//   material->SetColor("_Color", Color::red());
//
// Properties are named ("_Color", "_MainTex") or given by the id Shader::PropertyToID returns.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace engine {

class Shader {
public:
    // The shader of that name, or null with an error for a name no shader has.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // A stable id per property name, the same for the whole run.
    static int PropertyToID(std::string_view name);

    const std::string& name() const { return name_; }

    explicit Shader(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader);
    // A material of the named shader; null with an error when no shader has that name.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    std::string shaderName() const { return shader_ ? shader_->name() : std::string(); }

    std::shared_ptr<Texture> mainTexture;
    Color color = Color::white();

    // "_Color" is `color` and "_MainTex" is `mainTexture`; other names keep their own values.
    void SetColor(std::string_view name, const Color& value);
    void SetColor(int id, const Color& value);
    Color GetColor(std::string_view name) const;  // white when never set
    Color GetColor(int id) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    void SetTexture(int id, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;  // null when never set
    std::shared_ptr<Texture> GetTexture(int id) const;

private:
    std::shared_ptr<const Shader> shader_;
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, std::shared_ptr<Texture>> textures_;
};

// Values that override a renderer's material for that renderer only, without copying it.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& value);
    void SetColor(int id, const Color& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    void SetTexture(int id, std::shared_ptr<Texture> value);
    std::optional<Color> GetColor(int id) const;
    std::optional<Color> GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(int id) const;  // null when not set
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool isEmpty() const { return colors_.empty() && textures_.empty(); }
    void Clear();

private:
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
