#pragma once
// Reading a content file as JSON, with errors that name the file and the field.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// The parsed file `relative` of the pack; throws ContentError when it is missing or malformed.
nlohmann::json ReadJsonFile(const std::filesystem::path& packRoot, const std::string& relative);

// The member `name` of `object`, which must be there and of the given kind; `field` is the
// member's path for messages ("audioDataSet[2].audioType").
const nlohmann::json& RequireArray(const nlohmann::json& object, const std::string& name,
                                   const std::string& file, const std::string& field);
const nlohmann::json& RequireObject(const nlohmann::json& value, const std::string& file,
                                    const std::string& field);
std::string RequireString(const nlohmann::json& object, const std::string& name, const std::string& file,
                          const std::string& field);
