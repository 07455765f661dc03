#include "scenes/content/pack_pictures.h"

#include "platform/render/texture.h"
#include "scenes/content/content_error.h"
#include "scenes/content/json_file.h"
#include "scenes/content/pack_path.h"

int RequireInt(const nlohmann::json& object, const std::string& name, const std::string& file,
               const std::string& field) {
    const auto found = object.find(name);
    if (found == object.end()) throw ContentError(file, field, "is missing");
    if (!found->is_number_integer()) throw ContentError(file, field, "must be a whole number");
    const auto value = found->get<long long>();
    if (value < -1000000 || value > 1000000) throw ContentError(file, field, "is out of range");
    return static_cast<int>(value);
}

std::filesystem::path RequireFile(const std::filesystem::path& packRoot, const std::string& relative,
                                  const std::string& file, const std::string& field, const std::string& what) {
    const auto path = ResolvePackPath(packRoot, relative, file, field);
    if (!std::filesystem::is_regular_file(path)) {
        throw ContentError(file, field, what + " \"" + relative + "\" is missing");
    }
    return path;
}

std::shared_ptr<engine::Sprite> RequirePicture(const std::filesystem::path& packRoot, const nlohmann::json& object,
                                               const std::string& name, const std::string& file,
                                               const std::string& field) {
    const std::string relative = RequireString(object, name, file, field);
    const auto path = RequireFile(packRoot, relative, file, field, "the picture");
    auto texture = engine::Texture::Load(path.string());
    if (!texture) throw ContentError(file, field, "the picture \"" + relative + "\" cannot be read");
    return engine::Sprite::Create(texture, 100, path.stem().string());
}
