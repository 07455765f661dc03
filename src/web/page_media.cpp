// Sound and clips in the page. Sounds are the pack's WAVE files, mixed by the engine and played
// through Web Audio (audio.js). Clips play in the page's video element from the WebM copy made
// beside each MP4 at build time; the player's frames are the element's current picture, scaled
// into the player's texture. The element plays the clip's sound itself.

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/video/video_decoder.h"
#include "platform/audio.h"
#include "platform/video.h"
#include "web/stand_ins.h"
#include "web/wave_file.h"

// clang-format off
EM_JS(int, lexibo_video_open, (const char* path), {
    return Module.lexiboVideo.open(UTF8ToString(path));
});
EM_JS(void, lexibo_video_close, (int id), { Module.lexiboVideo.close(id); });
EM_JS(void, lexibo_video_seek, (int id, double seconds), { Module.lexiboVideo.seek(id, seconds); });
EM_JS(int, lexibo_video_frame, (int id, double seconds, void* pixels, int width, int height), {
    return Module.lexiboVideo.frame(id, seconds, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
#ifdef LEXIBO_EXACT_CLIP_FRAMES
// The driver's build waits for the element to show exactly the frame asked for, so that a script's
// screenshots show the clip as the desktop's do.
EM_ASYNC_JS(int, lexibo_video_exact_frame, (int id, double seconds, void* pixels, int width, int height), {
    return await Module.lexiboVideo.exactFrame(id, seconds, pixels, width, height);
});
#endif
// clang-format on

namespace web {

namespace {
std::shared_ptr<engine::AudioClip> LoadSound(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return DecodeWave(bytes, std::filesystem::path(path).stem().string(), error);
}

// The clips' sizes and lengths, written by the build beside their WebM copies.
const nlohmann::json& ClipIndex(const std::string& contentDir) {
    static nlohmann::json index = [&] {
        std::ifstream in(contentDir + "/web-clips.json");
        auto parsed = nlohmann::json::parse(in, nullptr, false);
        return parsed.is_object() ? parsed : nlohmann::json::object();
    }();
    return index;
}

class ElementDecoder final : public engine::VideoDecoder {
public:
    ElementDecoder(int id, engine::VideoInfo info) : id_(id), info_(info) {}
    ~ElementDecoder() override { lexibo_video_close(id_); }
    ElementDecoder(const ElementDecoder&) = delete;
    ElementDecoder& operator=(const ElementDecoder&) = delete;

    const engine::VideoInfo& info() const override { return info_; }
    bool DecodeNext(engine::Texture* target) override {
        if (next_ >= info_.frameCount) return false;
        const double seconds = next_ / info_.frameRate;
        ++next_;
        if (!target) return true;
#ifdef LEXIBO_EXACT_CLIP_FRAMES
        lexibo_video_exact_frame(id_, seconds, target->mutablePixels().data(), target->width(),
                                 target->height());
#else
        lexibo_video_frame(id_, seconds, target->mutablePixels().data(), target->width(), target->height());
#endif
        return true;
    }
    bool Seek(int frame) override {
        if (frame < 0 || frame >= info_.frameCount) return false;
        next_ = frame;
        lexibo_video_seek(id_, frame / info_.frameRate);
        return true;
    }
    const std::string& error() const override { return error_; }

private:
    int id_;
    engine::VideoInfo info_;
    int next_ = 0;
    std::string error_;
};

std::unique_ptr<engine::VideoDecoder> OpenClip(const std::string& path, std::string& error) {
    const std::string contentDir = "/content";
    const std::string relative =
        path.rfind(contentDir + "/", 0) == 0 ? path.substr(contentDir.size() + 1) : path;
    const auto& index = ClipIndex(contentDir);
    const auto found = index.find(relative);
    if (found == index.end() || !found->is_object()) {
        error = "no WebM copy of this clip was made for the browser";
        return nullptr;
    }
    engine::VideoInfo info;
    info.width = found->value("width", 0);
    info.height = found->value("height", 0);
    info.frameCount = found->value("frames", 0);
    info.frameRate = found->value("rate", 0.0);
    info.hasAudio = false;  // the element plays it
    if (info.width <= 0 || info.height <= 0 || info.frameCount <= 0 || info.frameRate <= 0) {
        error = "the browser's index of the clips gives it no size or length";
        return nullptr;
    }
    const std::string webm = std::filesystem::path(relative).replace_extension(".webm").string();
    return std::make_unique<ElementDecoder>(lexibo_video_open(webm.c_str()), info);
}
}  // namespace

void InstallMediaLoaders() {
    engine::AudioClip::SetLoader(&LoadSound);
    engine::VideoClip::SetDecoderFactory(&OpenClip);
}

}  // namespace web
