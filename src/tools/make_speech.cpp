// make_speech: speech for the content pack, rendered at build time with the app's narration voice.
//
//   make_speech TEXTS.json OUT_DIR [--jobs N] [--cache DIR]
//
// TEXTS.json is an object {"id": "text", ...}; each phrase becomes OUT_DIR/id.wav. Phrases already
// rendered with the same text and voice are taken from the cache (DIR, by default
// OUT_DIR/.speech-cache) instead of being said again. Bracketed phones say what spelling cannot: "[ey]" is
// the letter A's name.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/speech/cores.h"
#include "tools/speech/narrator.h"

namespace {

int Usage() {
    std::fputs("usage: make_speech TEXTS.json OUT_DIR [--jobs N] [--cache DIR]\n", stderr);
    return 2;
}

std::vector<speech::Phrase> ReadPhrases(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    nlohmann::json texts;
    try {
        texts = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    if (!texts.is_object()) throw std::runtime_error(file + ": expected an object of \"id\": \"text\"");
    std::vector<speech::Phrase> phrases;
    for (const auto& [id, text] : texts.items()) {
        if (!text.is_string()) throw std::runtime_error(file + ": \"" + id + "\" is not a text");
        phrases.push_back({id, text.get<std::string>()});
    }
    return phrases;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) return Usage();
    int jobs = speech::UsableCores();
    std::filesystem::path cache;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--jobs") {
            jobs = std::atoi(argv[i + 1]);
            if (jobs < 1 || jobs > 64) {
                std::fputs("make_speech: --jobs takes 1 to 64\n", stderr);
                return 2;
            }
        } else if (option == "--cache") {
            cache = argv[i + 1];
        } else {
            return Usage();
        }
    }
    try {
        const std::filesystem::path out = argv[2];
        speech::Narrator(cache.empty() ? out / ".speech-cache" : cache)
            .Render(ReadPhrases(argv[1]), out, jobs);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_speech: %s\n", e.what());
        return 1;
    }
}
