#pragma once
// Writes a WebM file the browser's video element plays: VP9 pictures and, when given, an Opus
// stereo track at 48 kHz.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace tools {

class WebmWriter {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    WebmWriter(const std::string& path, int width, int height, double frameRate, bool withSound);
    ~WebmWriter();
    WebmWriter(const WebmWriter&) = delete;
    WebmWriter& operator=(const WebmWriter&) = delete;

    // One picture: RGBA rows bottom-up, as engine textures hold them.
    void AddPicture(const engine::Texture& picture);
    // Interleaved stereo float samples at 48 kHz.
    void AddSound(const std::vector<float>& samples);
    void Finish();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tools
