#pragma once
// Narration rendered at build time by an offline speech synthesiser: Festival with the US English
// voice cmu_us_slt_arctic_hts, slowed to 0.8 of its speed so young children can follow. Each
// phrase becomes a WAV file (16-bit mono, the voice's 32 kHz), its quiet ends cut and its peak set
// to -3 dBFS, so every phrase is as loud as the next.
//
// A phrase may say sounds that no spelling gives reliably (a letter's name, a letter's sound) as
// phones in brackets: "[ey] is for apple", "[b ah]". Phones are those of the voice's lexicon
// (aa ae ah ... zh); " . " inside the brackets starts another syllable.
//
//   speech::Narrator narrator(cacheDir);
//   narrator.Render({{"A-name", "[ey]. [ey]."}}, outDir, 2);  // outDir/A-name.wav

#include <filesystem>
#include <string>
#include <vector>

#include "tools/speech/wav_file.h"

namespace speech {

struct Phrase {
    std::string id;  // letters, digits, '_' and '-': the file's name
    std::string text;
};

// What the synthesiser is given for a phrase: the lexicon entries its bracketed phones need and
// the text with each bracket replaced by the entry's word.
struct Script {
    struct Entry {
        std::string word;
        std::vector<std::vector<std::string>> syllables;
    };
    std::vector<Entry> entries;
    std::string text;
};

// Throws std::invalid_argument naming the phrase and what is wrong (an unknown phone, an open
// bracket, a control character).
Script ToScript(const Phrase& phrase);

class Narrator {
public:
    // Rendered phrases are kept in `cacheDir` under a hash of their text and the voice's settings.
    explicit Narrator(std::filesystem::path cacheDir);

    // Writes outDir/ID.wav for every phrase, rendering with up to `jobs` synthesisers at once only
    // those the cache lacks. Throws std::runtime_error naming the phrase or the program on failure.
    void Render(const std::vector<Phrase>& phrases, const std::filesystem::path& outDir, int jobs) const;

    // The cached file of a phrase (present once Render has run).
    std::filesystem::path CachedFile(const Phrase& phrase) const;

    // The settings that, with the text, make a rendering; part of the cache key.
    static const char* Settings();

private:
    void RenderBatch(const std::vector<Phrase>& phrases) const;

    std::filesystem::path cacheDir_;
};

// Ids the tool accepts as file names.
bool IsPhraseId(const std::string& id);

}  // namespace speech
