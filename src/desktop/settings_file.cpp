/*
 * Turns a JSON file into engine settings in stages: read the text within limits, parse it, flatten
 * it to dotted keys, check the entries, then store them. A stage reports a problem as a string,
 * empty on success, and storing starts only after the whole file has passed, so a refused file
 * changes nothing. Storing a link also records which file it came from in a list shared by the
 * whole process. CheckLinkSettings reads that list, so it belongs after the loads.
 */
#include "desktop/settings_file.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/links/link_scheme.h"
#include "platform/settings.h"

namespace desktop {

namespace {
using Values = std::vector<std::pair<std::string, std::string>>;

// The length test asks for something before the suffix: "_link" alone has 5 characters and is no
// link, "a_link" has 6 and is one.
bool IsLink(const std::string& key) { return key.size() > 5 && key.ends_with("_link"); }

// The file each link setting was last read from, for an error that can point at it.
std::vector<std::pair<std::string, std::string>>& LinkOrigins() {
    static std::vector<std::pair<std::string, std::string>> origins;
    return origins;
}

// A key has at most one entry: when a second file sets the same link, its path replaces the first,
// so an error names the file read last.
void RememberLinkOrigin(const std::string& key, const std::string& path) {
    auto& origins = LinkOrigins();
    const auto found =
        std::find_if(origins.begin(), origins.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != origins.end())
        found->second = path;
    else
        origins.emplace_back(key, path);
}

// A file of exactly 1,048,576 bytes still passes, because ReadText refuses only what is larger.
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
constexpr std::size_t kMaxDepth = 16;

// Used twice: as the full list of what a pack may set, and by CheckLinkSettings as the link keys
// to look at even if no file set them. The count is part of the type, so a new entry needs it
// raised too.
constexpr std::array<std::string_view, 11> kPerBuildValues{
    "ads.sdk_key",
    "ads.interstitial_unit",
    "ads.rewarded_unit",
    "ads.banner_unit",
    "ads.mrec_unit",
    "ads.app_open_unit",
    "ads.fallback_interstitial_unit",
    "store.app_details_link",
    "store.more_apps_link",
    "app.package_id",
    "app.product_name",
};

// Follows the parser so that an error can name the key it was reading, and refuses nesting
// deeper than any settings file needs before the document is built.
class KeyTracker {
public:
    // The parser reports depth 0 for the top-level object, so 16 levels pass and the 17th, at
    // depth 16, is refused. Returning true keeps the value in the document.
    bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) &&
            static_cast<std::size_t>(depth) >= kMaxDepth) {
            throw std::length_error("\"" + Key() + "\" nests objects deeper than " +
                                    std::to_string(kMaxDepth) + " levels");
        }
        if (event == Event::key) {
            // Keys of the top-level object arrive at depth 1, so the path is cut to depth - 1
            // parts before the new one is added. In {"ads": {"fill_rate": 1}, "app": {}} the path
            // goes from "ads" to "ads.fill_rate", and "app" at depth 1 then clears both.
            keys_.resize(static_cast<std::size_t>(std::max(depth, 1)) - 1);
            keys_.push_back(parsed.get<std::string>());
        }
        return true;
    }
    std::string Key() const {
        std::string key;
        for (const auto& part : keys_) key += (key.empty() ? "" : ".") + part;
        return key;
    }

private:
    std::vector<std::string> keys_;
};

// Depth is bounded by the parser, so the recursion is too.
std::string Flatten(const nlohmann::json& node, const std::string& prefix, Values& out) {
    // Stops at the first value that is neither plain nor an object, such as null or an array,
    // leaving earlier entries in `out`; Load then drops them all. An empty object adds nothing,
    // and a member literally named "ads.fill_rate" gives the same key as the nested form.
    for (const auto& [name, value] : node.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        if (value.is_object()) {
            if (auto problem = Flatten(value, key, out); !problem.empty()) return problem;
        } else if (value.is_string()) {
            out.emplace_back(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            out.emplace_back(key, value.get<bool>() ? "true" : "false");
        } else if (value.is_number()) {
            // The document's own digits: no conversion that could wrap or round.
            out.emplace_back(key, value.dump());
        } else {
            return "\"" + key + "\" must be text, a number, true/false or an object";
        }
    }
    return {};
}

std::string ReadText(const std::string& path, std::string& text) {
    // Passing an error code keeps a missing or unreachable path from throwing, so it ends up as a
    // returned message like the other problems.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return "cannot be read (it does not exist)";
    if (std::filesystem::is_directory(status)) return "is a folder, not a file";
    if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
    if (std::filesystem::file_size(path, error) > kMaxFileBytes || error) {
        return "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // An empty file passes here with empty text and is refused afterwards by the parser as invalid
    // JSON.
    if (!in) return "cannot be read";
    text = content.str();
    return {};
}

std::string Parse(const std::string& text, Values& values) {
    KeyTracker tracker;
    nlohmann::json root;
    try {
        // std::ref is needed because the parser takes its callback by value: a copy would collect
        // the keys and leave this tracker empty for the messages below.
        root = nlohmann::json::parse(text, std::ref(tracker));
    } catch (const nlohmann::json::out_of_range& e) {
        // This handler must stand before the one for json::exception, its base class, or it would
        // not be reached. The key event comes before its value, so the tracker still names the
        // number's key.
        return "\"" + tracker.Key() + "\" holds a number out of range (" + e.what() + ")";
    } catch (const nlohmann::json::exception& e) {
        return std::string("not valid JSON (") + e.what() + ")";
    } catch (const std::length_error& e) {
        return e.what();
    }
    if (!root.is_object()) return "the top level must be an object";
    return Flatten(root, "", values);
}

std::string Load(const std::string& path, bool perBuildOnly) {
    std::string text;
    if (auto problem = ReadText(path, text); !problem.empty())
        return "settings file " + path + ": " + problem;
    Values values;
    if (auto problem = Parse(text, values); !problem.empty()) return "settings file " + path + ": " + problem;
    for (const auto& [key, value] : values) {
        if (perBuildOnly && !IsPerBuildValue(key)) {
            return "settings file " + path + ": a content pack may not set \"" + key +
                   "\" (only per-build values; switches come from --settings or the environment)";
        }
        // A key for which Find returns nothing has no rule to check against and goes on to be
        // stored as it is.
        const auto* setting = engine::Settings::Find(key);
        if (setting && !engine::Settings::Accepts(*setting, value)) {
            return "settings file " + path + ": \"" + key + "\" is '" + value + "', but must be " +
                   engine::Settings::Allowed(*setting);
        }
    }
    for (auto& [key, value] : values) {
        if (IsLink(key)) RememberLinkOrigin(key, path);
        engine::Settings::SetFromFile(key, std::move(value));
    }
    return {};
}
}  // namespace

// The whole key must match exactly: "ads.sdk_key" is allowed, while "ads" or "ads.sdk_key.x" is
// not.
bool IsPerBuildValue(const std::string& key) {
    for (const auto& allowed : kPerBuildValues) {
        if (key == allowed) return true;
    }
    return false;
}

std::string LoadSettingsFile(const std::string& path) { return Load(path, false); }

std::string CheckLinkSettings() {
    // Works on a copy, so the keys added below for this check do not enter the recorded origins.
    std::vector<std::pair<std::string, std::string>> links = LinkOrigins();
    // Known link keys that no file set join with an empty path; this is how a link given only
    // through the environment gets checked.
    for (const auto& key : kPerBuildValues) {
        if (IsLink(std::string(key)) &&
            std::none_of(links.begin(), links.end(), [&](const auto& e) { return e.first == key; }))
            links.emplace_back(key, "");
    }
    for (const auto& [key, file] : links) {
        const std::string variable = engine::Settings::EnvironmentName(key);
        // An existing environment variable is named as the source even if a file also set the key.
        // With neither, the origin stays empty and the link is skipped below, since there would be
        // no place to point the user to.
        const std::string origin = std::getenv(variable.c_str()) ? "environment variable " + variable
                                   : file.empty()                ? std::string()
                                                                 : "settings file " + file;
        const std::string link = engine::Settings::GetString(key);
        if (origin.empty() || link.empty()) continue;
        if (auto problem = engine::Links::SchemeProblem(link); !problem.empty())
            return origin + ": \"" + key + "\": the link \"" + link + "\" " + problem;
    }
    return {};
}

std::string LoadPackSettingsFile(const std::string& path) { return Load(path, true); }

}  // namespace desktop
