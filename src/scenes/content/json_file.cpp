/*
 * Reads pack files as JSON and checks the kind of their members. `ReadJsonFile` resolves the path,
 * checks the file's kind and size, then passes the text to `ParsePackJson`, where a `FieldTracker`
 * follows the parser's events. The `Require` helpers then work on the parsed document. Those
 * returning references point into the caller's JSON, which must outlive them.
 */
#include "scenes/content/json_file.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "scenes/content/content_error.h"
#include "scenes/content/content_limits.h"
#include "scenes/content/pack_path.h"

namespace {
// Follows the parser through the document so an error can say where it happened, and stops a
// document that nests deeper than a pack ever needs before it is built.
class FieldTracker {
public:
    explicit FieldTracker(const std::string& file) : file_(file) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                NextItem();
                // Tested before the push, so 32 open levels are allowed and opening the 33rd
                // throws.
                if (levels_.size() >= PackLimits::kJsonDepth) {
                    throw ContentError(file_, Field(),
                                       "nests objects and arrays deeper than " +
                                           std::to_string(PackLimits::kJsonDepth) + " levels");
                }
                levels_.push_back({event == Event::array_start, {}, -1});
                break;
            case Event::key:
                levels_.back().key = parsed.get<std::string>();
                break;
            case Event::value:
                NextItem();
                break;
            case Event::object_end:
            case Event::array_end:
                levels_.pop_back();
                break;
        }
        return true;
    }

    // The member being read; in a list, the item after the last one read.
    std::string Field(bool pending = false) const {
        std::string field;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            if (!level.array) {
                if (level.key.empty()) continue;
                field += (field.empty() ? "" : ".") + level.key;
                continue;
            }
            const long index = level.index + (pending && i + 1 == levels_.size() ? 1 : 0);
            if (index >= 0) field += "[" + std::to_string(index) + "]";
        }
        return field;
    }

private:
    struct Level {
        bool array = false;
        std::string key;
        // Starts before the first item, so the first `NextItem` makes it 0; a negative index is
        // left out of the path.
        long index = -1;
    };
    void NextItem() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    }

    const std::string& file_;
    std::vector<Level> levels_;
};

// Finds nothing when `object` is not a JSON object either, so callers run `RequireObject` first to
// get the clearer message. A null member counts as present and is left to the caller's kind check.
const nlohmann::json& Member(const nlohmann::json& object, const std::string& name, const std::string& file,
                             const std::string& field) {
    const auto found = object.find(name);
    if (found == object.end()) throw ContentError(file, field, "is missing");
    return *found;
}
}  // namespace

nlohmann::json ParsePackJson(const std::string& text, const std::string& file) {
    FieldTracker tracker(file);
    try {
        // Passed by reference because the parser stores its callback by value; a copy would
        // collect the levels and leave `tracker` empty for the handler below. A `ContentError`
        // from the depth check is not a JSON exception, so it passes both handlers unchanged.
        return nlohmann::json::parse(text, std::ref(tracker));
    } catch (const nlohmann::json::out_of_range& e) {
        throw ContentError(file, tracker.Field(true),
                           std::string("a number is out of range (") + e.what() + ")");
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file, "", std::string("not valid JSON (") + e.what() + ")");
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& packRoot, const std::string& relative) {
    return ReadJsonFile(packRoot, relative, relative, "");
}

nlohmann::json ReadJsonFile(const std::filesystem::path& packRoot, const std::string& relative,
                            const std::string& file, const std::string& field) {
    // A bad path is blamed on the `field` that named it; from here on errors name the file itself.
    const std::filesystem::path path = ResolvePackPath(packRoot, relative, file, field);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        throw ContentError(relative, "", "the file is missing or unreadable");
    if (std::filesystem::is_directory(status)) throw ContentError(relative, "", "is a folder, not a file");
    if (!std::filesystem::is_regular_file(status)) throw ContentError(relative, "", "is not a regular file");
    // The size is tested before reading, so an oversized file is not pulled into memory.
    if (std::filesystem::file_size(path, error) > PackLimits::kJsonFileBytes || error) {
        throw ContentError(relative, "",
                           "is larger than the " + std::to_string(PackLimits::kJsonFileBytes) +
                               " bytes a pack's JSON file may have");
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty one leaves `in` good and is rejected by
    // the parser as invalid JSON.
    if (!in) throw ContentError(relative, "", "the file is missing or unreadable");
    return ParsePackJson(text.str(), relative);
}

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

std::string RequireStringItem(const nlohmann::json& value, const std::string& file,
                              const std::string& field) {
    if (!value.is_string()) throw ContentError(file, field, "must be a string");
    const auto& text = value.get_ref<const std::string&>();
    // Counts bytes, not characters, so accented letters in UTF-8 use up more than one each.
    if (text.size() > PackLimits::kTextBytes) {
        throw ContentError(
            file, field,
            "is longer than the " + std::to_string(PackLimits::kTextBytes) + " bytes a text may have");
    }
    return text;
}

std::string RequireString(const nlohmann::json& object, const std::string& name, const std::string& file,
                          const std::string& field) {
    return RequireStringItem(Member(object, name, file, field), file, field);
}
