/*
 * Turns phrases into WAV files by running Festival on generated Scheme scripts, with a cache
 * between the synthesiser and the output folder. Render first checks all phrases, then deals those
 * missing from the cache out to threads, each of which runs RenderBatch and so one Festival
 * process. RenderBatch writes the script, tidies the raw recordings and moves them into the cache.
 * Once all threads have succeeded, Render copies from the cache to the files named by id. The
 * cache key holds the settings and the text but not the id, so phrases with equal text share one
 * recording.
 */
#include "tools/speech/narrator.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program. Run passes it on so that the child gets this
// process's environment, PATH included.
extern char** environ;

namespace fs = std::filesystem;

namespace speech {

namespace {

// Built on first use and only read afterwards, so the worker threads can share it through ToScript
// without a lock.
const std::set<std::string>& Phones() {
    static const std::set<std::string> phones = {"aa", "ae", "ah", "ao", "aw", "ax", "ay", "b",  "ch", "d",
                                                 "dh", "eh", "er", "ey", "f",  "g",  "hh", "ih", "iy", "jh",
                                                 "k",  "l",  "m",  "n",  "ng", "ow", "oy", "p",  "r",  "s",
                                                 "sh", "t",  "th", "uh", "uw", "v",  "w",  "y",  "z",  "zh"};
    return phones;
}

[[noreturn]] void Refuse(const Phrase& phrase, const std::string& why) {
    throw std::invalid_argument("phrase \"" + phrase.id + "\": " + why);
}

// A word the lexicon cannot already hold, made of letters only so the tokenizer keeps it whole.
std::string EntryWord(std::size_t index) {
    // The index is spelled in letters, lowest place first, so that entries of one phrase get
    // different words: 0 gives "qxqa", 25 gives "qxqza" and 26 gives "qxqaa".
    std::string word = "qxq";
    for (std::size_t n = index + 1; n > 0; n /= 26) word += static_cast<char>('a' + (n - 1) % 26);
    return word;
}

// Makes a Scheme string literal. Without the backslashes a quote in the text would end the string
// early and the rest would be read as code.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminating zero. Padding with zeros gives all names the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Xors in each byte and multiplies, wrapping at 64 bits. Cache file names come from this value, so
// a change to either constant makes the existing cache useless.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Runs `argv` without a shell and waits; the exit status, or -1 when it could not start.
int Run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers refer to the strings in `argv`, which outlive the call; the null after them
    // marks the end of the list.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool IsPhraseId(const std::string& id) {
    // The id is joined to the output folder as a file name, so slashes and dots are refused and it
    // cannot name a file elsewhere.
    return !id.empty() && id.size() <= 100 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// One pass over the text: ordinary characters are copied, and each bracket becomes a made-up word
// with its own lexicon entry. "[ey] is for apple" gives the text "qxqa is for apple" and an entry
// "qxqa" with the single syllable "ey".
Script ToScript(const Phrase& phrase) {
    if (!IsPhraseId(phrase.id)) Refuse(phrase, "the id must be 1 to 100 letters, digits, '_' or '-'");
    Script script;
    for (std::size_t at = 0; at < phrase.text.size(); ++at) {
        const char c = phrase.text[at];
        if (static_cast<unsigned char>(c) < 0x20) Refuse(phrase, "the text holds a control character");
        // A matched ']' is never seen here, because the bracket code below moves `at` onto it and
        // the loop steps past.
        if (c == ']') Refuse(phrase, "a ']' without its '['");
        if (c != '[') {
            script.text += c;
            continue;
        }
        const std::size_t close = phrase.text.find(']', at);
        if (close == std::string::npos) Refuse(phrase, "a '[' without its ']'");
        // The entry starts with one empty syllable, so back() is valid for the first phone.
        Script::Entry entry{EntryWord(script.entries.size()), {{}}};
        std::istringstream phones(phrase.text.substr(at + 1, close - at - 1));
        for (std::string phone; phones >> phone;) {
            if (phone == ".") {
                entry.syllables.emplace_back();
                continue;
            }
            if (!Phones().count(phone)) Refuse(phrase, "\"" + phone + "\" is not a phone of the voice");
            entry.syllables.back().push_back(phone);
        }
        // Catches "[]" as well as a dot at either end or two in a row, each of which leaves a
        // syllable without phones.
        for (const auto& syllable : entry.syllables) {
            if (syllable.empty())
                Refuse(phrase, "an empty syllable in [" + phrase.text.substr(at + 1, close - at - 1) + "]");
        }
        script.text += entry.word;
        script.entries.push_back(std::move(entry));
        at = close;
    }
    if (script.text.find_first_not_of(" .,!?") == std::string::npos)
        Refuse(phrase, "there is nothing to say");
    return script;
}

// Change this text whenever the script or the tidying values in RenderBatch change. Otherwise old
// recordings keep their key and are served from the cache.
const char* Narrator::Settings() {
    return "festival cmu_us_slt_arctic_hts -r 0.8; a pause at every , . ! ? :; peak -3 dBFS; ends 0.05 s "
           "past -50 dB of the peak";
}

Narrator::Narrator(fs::path cacheDir) : cacheDir_(std::move(cacheDir)) {}

fs::path Narrator::CachedFile(const Phrase& phrase) const {
    return cacheDir_ / (Hex(Fnv1a(std::string(Settings()) + "\n" + phrase.text)) + ".wav");
}

void Narrator::RenderBatch(const std::vector<Phrase>& phrases) const {
    // Render makes one share even when nothing is missing, and front() below needs a phrase.
    if (phrases.empty()) return;
    // The synthesiser writes its raw files aside; each is tidied into the cache afterwards.
    const fs::path work = cacheDir_ / ("work-" + Hex(Fnv1a(phrases.front().id + phrases.front().text)));
    fs::create_directories(work);
    std::ofstream script(work / "say.scm");
    script << "(voice_cmu_us_slt_arctic_hts)\n"
           << "(set! hts_engine_params (append hts_engine_params (list '(\"-r\" 0.8))))\n"
           // The voice's own phrasing runs short words together ("A. A." as one "AA"); a child
           // needs the pause the punctuation asks for.
           << "(Parameter.set 'Phrase_Method 'cart_tree)\n"
           << "(set! phrase_cart_tree '((R:Token.parent.punc in (\",\" \".\" \"!\" \"?\" \":\")) ((BB))"
              " ((n.name is 0) ((BB)) ((NB)))))\n";
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const Script said = ToScript(phrases[i]);
        // Entries go just before their own phrase's SynthText, because EntryWord starts again at
        // "qxqa" for each phrase and a later one gives the same word other phones.
        for (const auto& entry : said.entries) {
            script << "(lex.add.entry '(" << Quoted(entry.word) << " n (";
            for (std::size_t s = 0; s < entry.syllables.size(); ++s) {
                script << "((";
                for (const auto& phone : entry.syllables[s]) script << phone << ' ';
                // The first syllable is marked 1 for stress and the others 0: "[b ah . t ah]"
                // becomes ((b ah ) 1)((t ah ) 0).
                script << ") " << (s == 0 ? 1 : 0) << ")";
            }
            script << ")))\n";
        }
        script << "(utt.save.wave (SynthText " << Quoted(said.text) << ") "
               << Quoted((work / (std::to_string(i) + ".wav")).string()) << " 'riff)\n";
    }
    // Closing flushes the script, so the check below also sees late write errors and Festival
    // finds the whole file.
    script.close();
    if (!script) throw std::runtime_error((work / "say.scm").string() + ": cannot be written");
    const int status = Run({"festival", "-b", (work / "say.scm").string()});
    if (status != 0) {
        throw std::runtime_error(status < 0 ? "cannot run festival (install festival and festvox-us-slt-hts)"
                                            : "festival failed (exit " + std::to_string(status) + ") on " +
                                                  (work / "say.scm").string());
    }
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const fs::path raw = work / (std::to_string(i) + ".wav");
        if (!fs::exists(raw)) {
            throw std::runtime_error("festival said nothing for phrase \"" + phrases[i].id +
                                     "\" (is the voice cmu_us_slt_arctic_hts installed?)");
        }
        const fs::path cached = CachedFile(phrases[i]);
        // A later run takes any file under the cached name as finished, so the WAV gets that name
        // only when fully written.
        const fs::path partial = cached.string() + ".part";
        // Keeps 0.05 s of quiet at each end and sets the peak to 0.708, which is about -3 dBFS.
        WriteWav(partial, Tidied(ReadWav(raw), 0.05, 0.708f));
        fs::rename(partial, cached);
    }
    fs::remove_all(work);
}

void Narrator::Render(const std::vector<Phrase>& phrases, const fs::path& outDir, int jobs) const {
    fs::create_directories(cacheDir_);
    fs::create_directories(outDir);
    std::vector<Phrase> missing;
    std::set<fs::path> queued;
    for (const auto& phrase : phrases) {
        // Called for its checks alone: a bad phrase throws here, before any synthesiser starts.
        ToScript(phrase);
        // The set holds cache paths, so two phrases with the same text are rendered once.
        if (!fs::exists(CachedFile(phrase)) && queued.insert(CachedFile(phrase)).second)
            missing.push_back(phrase);
    }
    // No more batches than missing phrases, and at least one: 4 jobs with 2 missing give 2
    // batches.
    const std::size_t batches = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), 1,
                                                        std::max<std::size_t>(missing.size(), 1));
    std::vector<std::vector<Phrase>> shares(batches);
    for (std::size_t i = 0; i < missing.size(); ++i) shares[i % batches].push_back(missing[i]);
    std::vector<std::thread> workers;
    // Sized before the threads start, and each thread writes just its own slot, so no lock is
    // needed. An exception leaving a thread would end the program, hence the text kept here.
    std::vector<std::string> errors(batches);
    for (std::size_t b = 0; b < batches; ++b) {
        workers.emplace_back([this, &shares, &errors, b] {
            try {
                RenderBatch(shares[b]);
            } catch (const std::exception& e) {
                errors[b] = e.what();
            }
        });
    }
    for (auto& worker : workers) worker.join();
    for (const auto& error : errors) {
        // The first batch's error is reported. Recordings already moved into the cache stay there
        // for the next run.
        if (!error.empty()) throw std::runtime_error(error);
    }
    for (const auto& phrase : phrases) {
        fs::copy_file(CachedFile(phrase), outDir / (phrase.id + ".wav"),
                      fs::copy_options::overwrite_existing);
    }
}

}  // namespace speech
