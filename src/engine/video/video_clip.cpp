/*
 * Opens videos through an installed decoder factory and shares their sound, and keeps the
 * listeners for player events. Load opens a decoder to read and check the video's info, then
 * leaves it in the clip as a spare for the first OpenDecoder call.
 */
#include <filesystem>
#include <utility>

#include "engine/video/video_decoder.h"
#include "platform/audio.h"
#include "platform/console.h"

namespace engine {

namespace {
VideoClip::DecoderFactory factory = nullptr;

std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) {
    if (!factory) {
        error = "no video decoder is installed";
        return nullptr;
    }
    auto decoder = factory(path, error);
    // A factory may fail without a reason; this gives the log something to say.
    if (!decoder && error.empty()) error = "unreadable";
    return decoder;
}
}  // namespace

void VideoClip::SetDecoderFactory(DecoderFactory newFactory) { factory = newFactory; }

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& path) {
    std::string error;
    auto decoder = Open(path, error);
    if (!decoder) {
        Debug::LogError("Cannot open the video '" + path + "': " + error);
        return nullptr;
    }
    const VideoInfo info = decoder->info();
    if (info.width <= 0 || info.height <= 0 || info.frameCount <= 0 || info.frameRate <= 0) {
        Debug::LogError("Cannot open the video '" + path + "': it has no frames");
        return nullptr;
    }
    return std::make_shared<VideoClip>(path, info, std::move(decoder));
}

// The name is taken from path_ because the parameter has already been moved from.
VideoClip::VideoClip(std::string path, const VideoInfo& info, std::unique_ptr<VideoDecoder> opened)
    : path_(std::move(path)),
      name_(std::filesystem::path(path_).stem().string()),
      info_(info),
      spare_(std::move(opened)) {}

VideoClip::~VideoClip() = default;

std::unique_ptr<VideoDecoder> VideoClip::OpenDecoder(std::string& error) {
    // The move empties spare_, so the first caller gets the decoder from Load and later ones open
    // their own.
    if (spare_) return std::move(spare_);
    return Open(path_, error);
}

std::shared_ptr<AudioClip> VideoClip::sound() {
    if (!info_.hasAudio || soundFailed_) return nullptr;
    // The clip holds the sound weakly: players share it while one of them keeps it, and after that
    // it is loaded again.
    if (auto held = sound_.lock()) return held;
    auto loaded = AudioClip::Load(path_);
    // A track that does not decode is said once, not at every replay.
    soundFailed_ = !loaded;
    sound_ = loaded;
    return loaded;
}

int VideoEvent::AddListener(Listener listener) {
    // Handles count up and are not reused after a removal.
    listeners_.emplace_back(++next_, std::move(listener));
    return next_;
}

void VideoEvent::RemoveListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void VideoEvent::RemoveAllListeners() { listeners_.clear(); }

void VideoEvent::Invoke(VideoPlayer& player) const {
    // Works on a copy, so a listener may add or remove listeners during the call; one removed
    // meanwhile is still called this time.
    const auto listeners = listeners_;
    for (const auto& entry : listeners) entry.second(player);
}

}  // namespace engine
