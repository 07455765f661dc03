#pragma once
// The pictures kept as files in one folder: NAME.picture, written through a temporary file that
// is synced and renamed over the old one, so a crash leaves the old or the new file, never half
// of one. Files that are symbolic links are neither read nor written through.

#include <filesystem>

#include "platform/picture_storage.h"

namespace engine {

class PictureFolder : public platform::PictureStorage {
public:
    explicit PictureFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    ReadResult Read(const std::string& name) override;
    bool Write(const std::string& name, const std::string& bytes, std::string& problem) override;
    std::string MoveAside(const std::string& name, std::string& problem) override;

    std::filesystem::path PathOf(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

}  // namespace engine
