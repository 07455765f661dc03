#include "scenes/content/json_file.h"

#include <fstream>

#include "scenes/content/content_error.h"
#include "scenes/content/pack_path.h"

nlohmann::json ReadJsonFile(const std::filesystem::path& packRoot, const std::string& relative) {
    const std::filesystem::path path = ResolvePackPath(packRoot, relative, relative, "");
    std::ifstream in(path);
    if (!in) throw ContentError(relative, "", "the file is missing or unreadable");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(relative, "", std::string("not valid JSON (") + e.what() + ")");
    }
}

namespace {
const nlohmann::json& Member(const nlohmann::json& object, const std::string& name, const std::string& file,
                             const std::string& field) {
    const auto found = object.find(name);
    if (found == object.end()) throw ContentError(file, field, "is missing");
    return *found;
}
}  // namespace

const nlohmann::json& RequireObject(const nlohmann::json& value, const std::string& file,
                                    const std::string& field) {
    if (!value.is_object())
        throw ContentError(file, field.empty() ? "(top level)" : field, "must be an object");
    return value;
}

const nlohmann::json& RequireArray(const nlohmann::json& object, const std::string& name,
                                   const std::string& file, const std::string& field) {
    const auto& value = Member(object, name, file, field);
    if (!value.is_array()) throw ContentError(file, field, "must be an array");
    return value;
}

std::string RequireString(const nlohmann::json& object, const std::string& name, const std::string& file,
                          const std::string& field) {
    const auto& value = Member(object, name, file, field);
    if (!value.is_string()) throw ContentError(file, field, "must be a string");
    return value.get<std::string>();
}
