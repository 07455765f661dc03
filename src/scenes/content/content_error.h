#pragma once
// What the content loaders throw: the message names the file and the field at fault.

#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + (field.empty() ? "" : ": " + field) + ": " + problem) {}
};
