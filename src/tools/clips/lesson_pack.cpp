/*
 * Builds teaching clips in two phases: a serial one that gathers phrases, has them narrated,
 * colours the pictures and queues one job per clip, then a parallel one where worker threads
 * encode or reuse them. Each job carries a key hashed from what its clip shows and says, and that
 * key names the clip's file in the cache, so unchanged input finds its finished clip there.
 * Narration has to come before the jobs, because both the keys and the timelines are worked out
 * from it. Phrase ids tie the phrases, the sound files and the timeline's cues together.
 */
#include "tools/clips/lesson_pack.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "desktop/media/clip_encoder.h"
#include "tools/clips/coloured_picture.h"
#include "tools/clips/lesson_clip.h"
#include "tools/clips/timeline.h"
#include "tools/speech/narrator.h"

namespace fs = std::filesystem;

namespace clips {

namespace {

// Changes whenever the clips' drawing or sound changes, so cached clips are made again.
constexpr const char* kClipLook = "teaching clips 2: 640x360 at 24 fps, mpeg4 q5, aac 64k";
// Also the side of the thumbnail card, whose text and picture positions below are fixed numbers
// laid out for 256 pixels.
constexpr int kPictureSize = 256;

// Pads to 16 digits, so 255 becomes 00000000000000ff and every key has the same length; the 17th
// char holds the terminator.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Passing an earlier result as `hash` continues it, so several pieces can be hashed in turn
// without joining them. Changing either constant renames every cached clip.
std::uint64_t Hash(const std::string& text, std::uint64_t hash = 1469598103934665603ull) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Bytes(const desktop::Picture& picture) { return {picture.rgba.begin(), picture.rgba.end()}; }

// Creates the folders above the target as well, since neither copying a file nor saving a picture
// should have to.
fs::path Target(const fs::path& pack, const std::string& relative) {
    const fs::path target = pack / relative;
    fs::create_directories(target.parent_path());
    return target;
}

// Folds the hash into whole degrees from 0 to 359: a hash of 725 gives 5. Different texts may
// share a hue.
double HueOf(const std::string& text) { return static_cast<double>(std::hash<std::string>{}(text) % 360); }

// `make` writes the clip to the path it is given, and runs on a worker thread only when no cached
// file has this key.
struct ClipJob {
    std::string clip;
    std::string key;
    std::function<void(const fs::path&)> make;
};

}  // namespace

// The ids must match those PlanLetter gives its cues and those the letter jobs look up.
std::vector<std::pair<std::string, std::string>> LetterPhrases(const LetterLesson& lesson,
                                                               const Phrasing& phrasing) {
    const std::vector<std::pair<std::string, std::string>> values = {{"name", lesson.name},
                                                                     {"sound", lesson.sound},
                                                                     {"word", lesson.word},
                                                                     {"Word", Capitalised(lesson.word)}};
    return {{lesson.letter + "-name", Fill(phrasing.letterName, values)},
            {lesson.letter + "-word", Fill(phrasing.letterWord, values)},
            {lesson.letter + "-sound", Fill(phrasing.letterSound, values)}};
}

std::vector<std::pair<std::string, std::string>> WordPhrases(const WordLesson& lesson,
                                                             const Phrasing& phrasing) {
    std::vector<std::pair<std::string, std::string>> phrases;
    for (std::size_t i = 0; i < lesson.parts.size(); ++i) {
        // A silent part gets no phrase but keeps its number: with the second of three parts
        // silent, the ids end in part-1, part-3 and blend. PlanWord numbers its cues the same way.
        if (lesson.parts[i].sound.empty()) continue;
        phrases.push_back({lesson.word + "-part-" + std::to_string(i + 1),
                           Fill(phrasing.partSound, {{"sound", lesson.parts[i].sound}})});
    }
    phrases.push_back({lesson.word + "-blend",
                       Fill(phrasing.blend, {{"word", lesson.word}, {"Word", Capitalised(lesson.word)}})});
    return phrases;
}

LessonPackReport MakeLessonClips(const Lessons& lessons, const std::vector<std::string>& clipPaths,
                                 const LessonPackOptions& options) {
    // The narration first: every phrase of every clip asked for, said once.
    std::vector<speech::Phrase> phrases;
    std::vector<const LetterLesson*> letters;
    std::vector<const WordLesson*> words;
    for (const auto& clip : clipPaths) {
        if (const auto* letter = lessons.LetterFor(clip)) {
            letters.push_back(letter);
            for (auto& [id, text] : LetterPhrases(*letter, lessons.phrasing)) phrases.push_back({id, text});
        } else if (const auto* word = lessons.WordFor(clip)) {
            words.push_back(word);
            for (auto& [id, text] : WordPhrases(*word, lessons.phrasing)) phrases.push_back({id, text});
        }
    }
    const speech::Narrator narrator(options.cache / "speech");
    narrator.Render(phrases, options.cache / "narration", options.jobs);
    std::map<std::string, speech::Sound> said;
    std::map<std::string, std::string> saidKey;
    for (const auto& phrase : phrases) {
        said[phrase.id] = speech::ReadWav(options.cache / "narration" / (phrase.id + ".wav"));
        // The narrator's cached file name stands for the spoken phrase in the clip's key, so a new
        // name there means a new clip.
        saidKey[phrase.id] = narrator.CachedFile(phrase).filename().string();
    }
    const auto keyOf = [&](const std::string& source,
                           const std::vector<std::pair<std::string, std::string>>& spoken,
                           const desktop::Picture& picture) {
        std::string all = std::string(kClipLook) + "\n" + source + "\n" + options.fontPath;
        for (const auto& [id, text] : spoken) all += "\n" + id + "=" + saidKey.at(id);
        // The picture's pixels continue the hash of the text, so recolouring a picture changes the
        // key even when the lesson's text stays the same.
        return Hex(Hash(Bytes(picture), Hash(all)));
    };

    std::vector<ClipJob> jobs;
    for (const auto* lesson : letters) {
        auto picture = ColouredPicture(lesson->picture, kPictureSize, options.lineartDir, lesson->colour);
        const auto key = keyOf(lesson->source, LetterPhrases(*lesson, lessons.phrasing), picture);
        // The lesson pointer and the picture are copied because the job runs after this loop has
        // moved on. The rest is held by reference, which holds good because the workers are joined
        // before the function returns.
        jobs.push_back(
            {lesson->clip, key, [&, lesson, picture](const fs::path& out) {
                 const LetterSpeech seconds{said.at(lesson->letter + "-name").seconds(),
                                            said.at(lesson->letter + "-word").seconds(),
                                            said.at(lesson->letter + "-sound").seconds()};
                 const LetterTimeline plan = PlanLetter(*lesson, seconds);
                 // PlanLetter speeds up the tracing but never cuts narration, so an overlong clip
                 // is still made whole, with a warning.
                 if (plan.length > kLetterMaxSeconds)
                     std::fprintf(stderr, "make_clip: warning: %s lasts %.1f s, past %.0f s\n",
                                  lesson->clip.c_str(), plan.length, kLetterMaxSeconds);
                 const LetterClip clip(*lesson, plan, picture,
                                       {640, 360, 24, options.fontPath, HueOf(lesson->letter)});
                 EncodeLessonClip(
                     out.string(), clip.look(), plan.length, [&clip](double t) { return clip.Frame(t); },
                     MixSound(plan.cues, said, plan.length, plan.pictureIn, desktop::kClipSampleRate));
             }});
    }
    for (const auto* lesson : words) {
        auto picture = ColouredPicture(lesson->picture, kPictureSize, options.lineartDir, lesson->colour);
        std::string source = lesson->source;
        // Adds each part's letters and sound to the key, silent parts included, which have no
        // phrase to represent them.
        for (const auto& part : lesson->parts) source += "|" + part.letters + "=" + part.sound;
        const auto key = keyOf(source, WordPhrases(*lesson, lessons.phrasing), picture);
        jobs.push_back(
            {lesson->clip, key, [&, lesson, picture](const fs::path& out) {
                 std::vector<double> parts;
                 for (std::size_t i = 0; i < lesson->parts.size(); ++i) {
                     const auto found = said.find(lesson->word + "-part-" + std::to_string(i + 1));
                     // A silent part counts as 0 seconds instead of being skipped, keeping the
                     // list in step with the lesson's parts; PlanWord then gives it its minimum of
                     // 0.9 seconds.
                     parts.push_back(found == said.end() ? 0 : found->second.seconds());
                 }
                 const WordTimeline plan =
                     PlanWord(*lesson, parts, said.at(lesson->word + "-blend").seconds());
                 const WordClip clip(*lesson, plan, picture,
                                     {640, 360, 24, options.fontPath, HueOf(lesson->word)});
                 EncodeLessonClip(
                     out.string(), clip.look(), plan.length, [&clip](double t) { return clip.Frame(t); },
                     MixSound(plan.cues, said, plan.length, plan.blendStart, desktop::kClipSampleRate));
             }});
        // The words list's picture: the coloured picture over its word, which keeps to the left
        // of the row's corner where the list marks a clip reached or locked.
        const fs::path thumbnail = Target(options.pack, lesson->thumbnail);
        if (!fs::exists(thumbnail)) {
            Canvas card(kPictureSize, kPictureSize);
            card.Draw(picture, {kPictureSize / 2.0, 96}, 184.0 / picture.width);
            const auto text = RenderText(options.fontPath, lesson->word, 52);
            // Shrinks long words to 160 pixels but never enlarges short ones. Text 200 wide gets
            // scale 0.8 and runs from x 10 to 170, centred on 90; the added y is half the lost
            // height, which keeps its middle level.
            const double scale = std::min(1.0, 160.0 / text.width);
            card.Tint(text, {90 - text.width * scale / 2, 190 + (1 - scale) * text.height / 2}, scale,
                      {45, 45, 95});
            desktop::SavePng(thumbnail.string(), card.picture());
        }
    }

    fs::create_directories(options.cache / "clips");
    std::atomic<std::size_t> next{0};
    std::atomic<int> encoded{0};
    std::mutex errorLock;
    std::string error;
    const auto work = [&] {
        // Each fetch of the shared counter hands out a different index, so no two workers take the
        // same job.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const auto& job = jobs[i];
            // An exception leaving a thread would end the program, so it is caught here. The first
            // message is kept and the remaining jobs still run.
            try {
                const fs::path cached = options.cache / "clips" / (job.key + ".mp4");
                if (!fs::exists(cached)) {
                    // Encoding goes to a temporary name and is renamed once complete, so an
                    // interrupted build leaves no half-written file under a name that counts as
                    // cached.
                    const fs::path partial = options.cache / "clips" / (job.key + ".part.mp4");
                    job.make(partial);
                    fs::rename(partial, cached);
                    ++encoded;
                }
                fs::copy_file(cached, Target(options.pack, job.clip), fs::copy_options::overwrite_existing);
            } catch (const std::exception& e) {
                const std::lock_guard lock(errorLock);
                if (error.empty()) error = job.clip + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> workers;
    // Starts one worker even when `jobs` is zero or negative.
    for (int w = 0; w < std::max(1, options.jobs); ++w) workers.emplace_back(work);
    for (auto& worker : workers) worker.join();
    // Read without the lock, as all workers have been joined. Throwing here skips the clearing
    // below, so clips finished before a failure stay cached for the next build.
    if (!error.empty()) throw std::runtime_error(error);
    // Clips of lessons since changed are of no more use; the cache holds the current ones only.
    std::set<std::string> current;
    // Only this call's keys are kept, so leftover partial files go too, as do cached clips of
    // lessons not asked for this time.
    for (const auto& job : jobs) current.insert(job.key + ".mp4");
    for (const auto& entry : fs::directory_iterator(options.cache / "clips")) {
        if (!current.count(entry.path().filename().string())) fs::remove(entry.path());
    }
    // No job failed if this is reached, so those not encoded were reused: 5 jobs with 2 encoded
    // report 3.
    return {encoded.load(), static_cast<int>(jobs.size()) - encoded.load()};
}

}  // namespace clips
