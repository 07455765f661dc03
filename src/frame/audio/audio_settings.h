#pragma once
// The grown-ups' switches for the app's sound, kept across launches in the preference store:
// "music_on" (the background music) and "sounds_on" (button sounds and the story clips' sound
// track), 1 unless switched off. Apply() puts them into effect on whatever plays at the moment;
// the story player's ducker keeps the clip's sound in step with them.

class AudioSettings {
public:
    static bool MusicOn();
    static bool SoundsOn();
    // Stored and saved at once, then applied.
    static void SetMusicOn(bool on);
    static void SetSoundsOn(bool on);
    static void Apply();
};
