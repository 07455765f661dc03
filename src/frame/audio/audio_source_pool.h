#pragma once
// Effect sources, reused once they have finished playing.

#include "frame/pool/pool_polling.h"
#include "platform/audio.h"

class AudioSourcePool : public PoolPolling<engine::AudioSource> {
public:
    using PoolPolling<engine::AudioSource>::PoolPolling;

    engine::AudioSource* GetSource() { return Get(); }
    bool IsActive(engine::AudioSource* source) override { return source->isPlaying(); }
};
