#pragma once
// Where the child's pictures are kept between runs: one stored file per picture, by name, in the
// user data folder (the browser's storage on the web). Every write replaces the whole file at
// once or leaves the old one; nothing is followed through a symbolic link.
//
//   if (auto* storage = platform::Services::Get<platform::PictureStorage>()) storage->Write("Apple", bytes,
//   problem);

#include <string>

namespace platform {

class PictureStorage {
public:
    virtual ~PictureStorage() = default;

    enum class ReadStatus { Found, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;
        std::string problem;  // what went wrong, for ReadStatus::Failed
    };
    // The stored bytes of the picture `name` (letters, digits, '_' and '-').
    virtual ReadResult Read(const std::string& name) = 0;
    // Replaces the stored picture atomically; false with `problem` set when it could not.
    virtual bool Write(const std::string& name, const std::string& bytes, std::string& problem) = 0;
    // Moves a stored picture that does not load out of the way, kept for a person to look at;
    // returns where it went (empty, with `problem` set, when it could not be moved).
    virtual std::string MoveAside(const std::string& name, std::string& problem) = 0;
};

}  // namespace platform
