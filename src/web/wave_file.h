#pragma once
// Sound files of the pack in the browser: RIFF WAVE with 8-, 16- or 32-bit integer or 32-bit float
// samples, decoded whole into interleaved float stereo as the desktop decodes them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace web {

// Null with `error` saying what is wrong with the bytes.
std::shared_ptr<engine::AudioClip> DecodeWave(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                              std::string& error);

}  // namespace web
