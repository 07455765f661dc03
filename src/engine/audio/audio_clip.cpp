/*
 * Makes audio clips from interleaved float samples, either directly or through one loader function
 * shared by the whole process. SetLoader has to run before Load, which otherwise logs an error and
 * returns null, as it does when the loader gives no clip.
 */
#include <stdexcept>
#include <utility>

#include "platform/audio.h"
#include "platform/console.h"

namespace engine {

namespace {
AudioClip::Loader loader = nullptr;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
    // Comes before the divisions by the channel count below, which zero would break. The message
    // uses the member, as the parameter has been moved from.
    if (channels_ < 1 || frequency_ < 1) {
        throw std::invalid_argument("audio clip '" + name_ +
                                    "' needs at least one channel and a positive frequency");
    }
    // A trailing partial frame would play one channel only.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    // Seven stereo samples are cut to six, which make three frames.
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

void AudioClip::SetLoader(Loader newLoader) { loader = newLoader; }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (!loader) {
        Debug::LogError("Cannot load the sound '" + path + "': no audio loader is installed");
        return nullptr;
    }
    std::string error;
    auto clip = loader(path, error);
    if (!clip)
        Debug::LogError("Cannot load the sound '" + path + "': " + (error.empty() ? "unreadable" : error));
    return clip;
}

}  // namespace engine
