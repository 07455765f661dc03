/*
 * Keeps a single music player alive across scenes and feeds it an endless random playlist. Awake
 * claims the static instance, starts the first song and then the I_PlaySongs coroutine, which
 * waits out each clip before picking the next.
 */
#include "frame/audio/background_music.h"

void BackgroundMusic::Awake() {
    if (instance && instance.get() != this) {
        // Destroys the whole object and returns before the shared instance is touched, so the
        // first player keeps going.
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (!AudioCompunent) {
        engine::Debug::LogError("BackgroundMusic on " + gameObject()->name +
                                " has no AudioCompunent to play on");
        return;
    }
    if (Song.empty()) {
        engine::Debug::LogError("BackgroundMusic on " + gameObject()->name + " has no Song to play");
        return;
    }
    PlayRandomSong();
    StartCoroutine(I_PlaySongs());
}

// Draws from min up to but not including max, again and again until the index differs from the
// last: with three songs and 1 just played, only 0 or 2 can come out.
int BackgroundMusic::generateRandomNumber(int min, int max) {
    int picked = engine::Random::Range(min, max);
    // With a single index there is nothing else to pick, and waiting for one would never end.
    while (picked == lastRandomNumber && max - min > 1) picked = engine::Random::Range(min, max);
    lastRandomNumber = picked;
    return picked;
}

void BackgroundMusic::PlayRandomSong() {
    const int index = generateRandomNumber(0, static_cast<int>(Song.size()));
    AudioCompunent->clip = Song[static_cast<std::size_t>(index)];
    AudioCompunent->Play();
}

engine::Routine BackgroundMusic::I_PlaySongs() {
    while (AudioCompunent) {
        const float length = AudioCompunent->clip ? AudioCompunent->clip->length() : 0;
        co_await engine::WaitForSeconds{length};
        // The source may have been destroyed during the wait.
        if (!AudioCompunent) co_return;
        PlayRandomSong();
    }
}

namespace {
const engine::StaticReset backgroundMusicStatics =
    engine::ResetToInitial(BackgroundMusic::instance, BackgroundMusic::lastRandomNumber);
}  // namespace
