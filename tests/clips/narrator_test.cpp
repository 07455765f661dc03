/*
 * Follows a phrase from its text to a cached recording. ToScript turns bracketed phones into
 * made-up lexicon words or throws invalid_argument, Tidied trims the silence and scales the peak,
 * and Render writes one WAV file for each phrase id. The first tests work in memory; the last one
 * runs the synthesiser, and has to fill the cache before it hides PATH.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/speech/narrator.h"
#include "tools/speech/wav_file.h"

using namespace speech;

namespace clips_testing {
namespace {

namespace fs = std::filesystem;

TEST(NarratorTest, BracketedPhonesBecomeLexiconWordsOfTheirOwn) {
    // A dot inside brackets parts syllables, so the second group has three; the dot, comma and
    // quotes outside the brackets reach the text unchanged.
    const auto script = ToScript({"A-name", "[ey]. [d ah . b ax l . y uw], \"ok\""});
    ASSERT_EQ(script.entries.size(), 2u);
    EXPECT_EQ(script.entries[0].syllables, (std::vector<std::vector<std::string>>{{"ey"}}));
    EXPECT_EQ(script.entries[1].syllables.size(), 3u);
    EXPECT_EQ(script.text, script.entries[0].word + ". " + script.entries[1].word + ", \"ok\"");
    EXPECT_NE(script.entries[0].word, script.entries[1].word);
    // The cast matters because islower is undefined for a negative char.
    for (const char c : script.entries[1].word)
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << script.entries[1].word;
}

TEST(NarratorTest, RefusesWhatTheSynthesiserWouldMisread) {
    // The id becomes a file name in the output folder, so "../x" would lead out of it and an empty
    // id would leave just ".wav".
    const std::pair<Phrase, const char*> cases[] = {
        {{"x", "[qq]"}, "\"qq\" is not a phone"},      {{"x", "[ey"}, "a '[' without its ']'"},
        {{"x", "ey]"}, "a ']' without its '['"},       {{"x", "[ey . ]"}, "an empty syllable"},
        {{"x", "line\nbreak"}, "a control character"}, {{"x", " . "}, "nothing to say"},
        {{"../x", "hello"}, "the id must be"},         {{"", "hello"}, "the id must be"},
    };
    for (const auto& [phrase, expected] : cases) {
        try {
            ToScript(phrase);
            ADD_FAILURE() << "accepted " << phrase.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

// A quietly spoken word: its loud part under the old fixed cut-off's level, then the soft release
// of a final consonant 40 dB under its peak, with silence either side.
TEST(NarratorTest, TidyingKeepsTheSoftEndOfAQuietWord) {
    // At 1000 samples a second one sample lasts 1 ms, so the counts below can be read as
    // milliseconds.
    constexpr int kRate = 1000;
    Sound sound{kRate, {}};
    sound.samples.insert(sound.samples.end(), 500, 0.0f);
    for (int i = 0; i < 200; ++i) sound.samples.push_back(i % 2 ? 0.008f : -0.008f);
    for (int i = 0; i < 150; ++i) sound.samples.push_back(i % 2 ? 0.00008f : -0.00008f);
    sound.samples.insert(sound.samples.end(), 500, 0.0f);

    // Raising the peak from 0.008 to 0.5 multiplies the samples by 62.5, which brings the release
    // from 0.00008 to 0.005. The 500 silent samples on either side shrink to 50 each.
    const Sound tidied = Tidied(sound, 0.05, 0.5f);
    // 50 ms of lead-in, the word and its release, 50 ms after.
    EXPECT_EQ(tidied.samples.size(), 50u + 200u + 150u + 50u);
    const float top =
        std::fabs(*std::max_element(tidied.samples.begin(), tidied.samples.end(),
                                    [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    EXPECT_NEAR(top, 0.5f, 1e-6f);
}

// Says real phrases with the packaged voice, then again with no synthesiser to be found: the
// second time every phrase comes from the cache.
TEST(NarratorTest, SaysEachPhraseOnceAndThenTakesItFromTheCache) {
    const fs::path root = fs::temp_directory_path() / ("lexibo-narrator-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const Narrator narrator(root / "cache");
    const std::vector<Phrase> phrases = {{"A-name", "[ey]. [ey]."}, {"cat", "Cat!"}};
    narrator.Render(phrases, root / "out", 2);
    for (const auto& phrase : phrases) {
        const auto said = ReadWav(root / "out" / (phrase.id + ".wav"));
        EXPECT_EQ(said.rate, 32000);
        EXPECT_GT(said.seconds(), 0.2) << phrase.id;
        EXPECT_LT(said.seconds(), 3.0) << phrase.id;
        float peak = 0;
        for (const float s : said.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_NEAR(peak, 0.708f, 0.01f) << phrase.id;
    }
    // Only the output goes; the cache beside it stays, so the files found there later must have
    // come from the second round.
    fs::remove_all(root / "out");
    // Copied into a string because the setenv call below may invalidate the pointer that getenv
    // returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    EXPECT_NO_THROW(narrator.Render(phrases, root / "out", 2));
    // A phrase that is not in the cache needs the synthesiser and fails, which proves that PATH
    // really hides it and that the render above did without. Neither check leaves the test on
    // failure, so PATH is still put back.
    EXPECT_THROW(narrator.Render({{"new", "Something new."}}, root / "out", 1), std::runtime_error);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(fs::exists(root / "out" / "cat.wav"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace clips_testing
