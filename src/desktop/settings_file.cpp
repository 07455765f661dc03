#include "desktop/settings_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/settings.h"

namespace desktop {

namespace {
std::string Flatten(const nlohmann::json& node, const std::string& prefix,
                    std::vector<std::pair<std::string, std::string>>& out) {
    for (const auto& [name, value] : node.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object()) {
            if (auto problem = Flatten(value, key, out); !problem.empty()) return problem;
        } else if (value.is_string()) {
            out.emplace_back(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            out.emplace_back(key, value.get<bool>() ? "true" : "false");
        } else if (value.is_number_integer()) {
            out.emplace_back(key, std::to_string(value.get<long long>()));
        } else if (value.is_number()) {
            out.emplace_back(key, value.dump());
        } else {
            return "\"" + key + "\" must be text, a number, true/false or an object";
        }
    }
    return {};
}
}  // namespace

std::string LoadSettingsFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return "settings file " + path + ": cannot be read";
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        return "settings file " + path + ": not valid JSON (" + e.what() + ")";
    }
    if (!root.is_object()) return "settings file " + path + ": the top level must be an object";
    std::vector<std::pair<std::string, std::string>> values;
    if (auto problem = Flatten(root, "", values); !problem.empty()) return "settings file " + path + ": " + problem;
    for (auto& [key, value] : values) engine::Settings::SetFromFile(key, std::move(value));
    return {};
}

}  // namespace desktop
