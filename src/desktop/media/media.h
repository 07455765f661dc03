#pragma once
// FFmpeg-backed media for the desktop: sound files decoded whole into clips, and video decoding
// for the player. InstallMediaLoaders() makes AudioClip::Load and VideoClip::Load use them.

#include <memory>
#include <string>

#include "engine/video/video_decoder.h"
#include "platform/audio.h"

namespace desktop {

void InstallMediaLoaders();

// Decodes the best sound track of any file libavformat reads (WAV, OGG, the sound of a video)
// into interleaved float stereo at 44.1 or 48 kHz (others are resampled to 48 kHz).
std::shared_ptr<engine::AudioClip> DecodeAudioFile(const std::string& path, std::string& error);

// Opens the best video track of `path`, decoding on `threads` threads.
std::unique_ptr<engine::VideoDecoder> OpenVideoFile(const std::string& path, std::string& error,
                                                    int threads = 1);

}  // namespace desktop
