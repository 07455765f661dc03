#pragma once
// Reading a content file as JSON, with errors that name the file and the field.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/utility/enum_names.h"
#include "scenes/content/content_error.h"

// The parsed file `relative` of the pack; throws ContentError when it is missing, not a regular
// file, larger than PackLimits::kJsonFileBytes, nested deeper than PackLimits::kJsonDepth or
// malformed (naming the field where a number is out of range).
nlohmann::json ReadJsonFile(const std::filesystem::path& packRoot, const std::string& relative);
// The same for a file named in `field` of pack file `file`: a bad path names that field.
nlohmann::json ReadJsonFile(const std::filesystem::path& packRoot, const std::string& relative,
                            const std::string& file, const std::string& field);

// Parses `text` as the content of pack file `file`, with the checks above.
nlohmann::json ParsePackJson(const std::string& text, const std::string& file);

// The member `name` of `object`, which must be there and of the given kind; `field` is the
// member's path for messages ("audioDataSet[2].audioType"). Strings are at most
// PackLimits::kTextBytes long.
const nlohmann::json& RequireArray(const nlohmann::json& object, const std::string& name,
                                   const std::string& file, const std::string& field);
const nlohmann::json& RequireObject(const nlohmann::json& value, const std::string& file,
                                    const std::string& field);
std::string RequireString(const nlohmann::json& object, const std::string& name, const std::string& file,
                          const std::string& field);
// `value` (the item `field` of a list) as a string of at most PackLimits::kTextBytes.
std::string RequireStringItem(const nlohmann::json& value, const std::string& file, const std::string& field);

// The member `name` of `object` as one of T's names, spelt exactly; otherwise a ContentError whose
// message ends with `expected` ("is not " + expected).
template <class T>
T RequireEnum(const nlohmann::json& object, const std::string& name, const std::string& file,
              const std::string& field, const std::string& expected) {
    const std::string text = RequireString(object, name, file, field);
    if (const auto value = EnumFromExactName<T>(text)) return *value;
    throw ContentError(file, field, "\"" + text + "\" is not " + expected);
}
