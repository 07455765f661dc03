// make_clip: makes the media of the content pack that nobody should draw by hand.
//
//   make_clip pack PACK_DIR [--cache DIR] [--lineart DIR] [--jobs N] [FONT]
//                                         every clip, picture and sound the pack's files name
//                                         and the folder lacks, written into PACK_DIR
//   make_clip clip OUT.mp4 TEXT [FONT]    one story clip showing TEXT
//
// In pack mode it reads pack.json, the catalogue, the sound table and the lessons
// (lessons.json, when the pack has one): a clip that a lesson describes teaches its letter or
// word (narrated, traced, with its coloured picture; made in parallel on N cores, by default
// those the process may use, at most 4), and so does the words list's picture; any other clip
// shows its entry's title. Covers and title pictures show the entry's "name", letter pictures
// show their file's stem, the splash shows "Lexibo"; Click sounds are clicks, songs and music
// are tunes. The cache (by default PACK_DIR/../clip-cache) keeps narration and clips between
// builds, so an unchanged clip is not encoded again.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" {
#include <libavutil/log.h>
}

#include "desktop/media/story_clip_writer.h"
#include "desktop/render/sdl_draw_target.h"
#include "tools/clips/lesson_pack.h"
#include "tools/speech/cores.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// Only plain relative paths inside the pack are written to.
fs::path Target(const fs::path& pack, const std::string& relative) {
    const fs::path path(relative);
    if (relative.empty() || path.is_absolute())
        throw std::runtime_error("not a pack path: \"" + relative + "\"");
    for (const auto& part : path) {
        if (part == "..") throw std::runtime_error("not a pack path: \"" + relative + "\"");
    }
    const fs::path target = pack / path;
    fs::create_directories(target.parent_path());
    return target;
}

struct PackOptions {
    fs::path pack;
    fs::path cache;
    fs::path lineart;
    std::string font = desktop::kDefaultFontPath;
    int jobs = std::min(4, speech::UsableCores());
};

class PackMaker {
public:
    explicit PackMaker(PackOptions options)
        : options_(std::move(options)), pack_(options_.pack), font_(options_.font) {}

    void Run() {
        const nlohmann::json index = ReadJson(pack_ / "pack.json");
        const nlohmann::json catalogue = ReadJson(pack_ / index.at("catalogue").get<std::string>());
        MakeLessons(catalogue);
        int hue = 10;
        for (const auto& entry : catalogue.at("dataList")) {
            const std::string name = entry.value("name", std::string("Stories"));
            Picture(entry.at("coverImage").get<std::string>(), name, 600, 240, hue);
            Picture(entry.at("imgTitle").get<std::string>(), name, 480, 120, hue);
            const auto& titles = entry.at("videoTitle");
            const auto& clips = entry.at("LexaboClips");
            for (std::size_t i = 0; i < clips.size() && i < titles.size(); ++i) {
                Clip(clips[i].get<std::string>(), titles[i].get<std::string>(),
                     hue + static_cast<int>(i) * 37);
            }
            const auto pictures = entry.value("videoPictures", nlohmann::json::array());
            for (std::size_t i = 0; i < pictures.size() && i < titles.size(); ++i) {
                Picture(pictures[i].get<std::string>(), titles[i].get<std::string>(), 256, 256,
                        hue + static_cast<int>(i) * 37);
            }
            hue += 150;
        }
        Picture(index.at("splash").get<std::string>(), "Lexibo", 512, 512, 45);
        int letterHue = 0;
        for (const auto& letter : index.at("letters")) {
            const std::string relative = letter.get<std::string>();
            Picture(relative, fs::path(relative).stem().string(), 256, 256, letterHue += 29);
        }
        int seed = 1;
        for (const auto& song : index.at("songs")) Song(song.get<std::string>(), seed++);
        const nlohmann::json sounds = ReadJson(pack_ / index.at("sounds").get<std::string>());
        for (const auto& record : sounds.at("audioDataSet")) {
            const std::string relative = record.at("audioClip").get<std::string>();
            if (record.at("audioType").get<std::string>() == "Click") {
                Make(relative, [&](const fs::path& out) { desktop::WriteClickSound(out.string()); });
            } else {
                Song(relative, seed++);
            }
        }
    }

private:
    void MakeLessons(const nlohmann::json& catalogue) {
        if (!fs::exists(pack_ / "lessons.json")) return;
        const clips::Lessons lessons = clips::ReadLessons(ReadJson(pack_ / "lessons.json"), "lessons.json");
        std::vector<std::string> wanted;
        for (const auto& entry : catalogue.at("dataList")) {
            for (const auto& clip : entry.at("LexaboClips")) {
                const std::string relative = clip.get<std::string>();
                Target(pack_, relative);  // refuses paths outside the pack
                wanted.push_back(relative);
            }
        }
        const auto report = clips::MakeLessonClips(
            lessons, wanted, {pack_, options_.cache, options_.lineart, font_, options_.jobs});
        std::printf("make_clip: %d teaching clips encoded, %d unchanged\n", report.encoded, report.reused);
    }

    template <class Write>
    void Make(const std::string& relative, Write write) {
        const fs::path out = Target(pack_, relative);
        if (fs::exists(out)) return;
        // Written aside and moved in, so an interrupted build leaves no half file behind.
        const fs::path partial = out.string() + ".part" + out.extension().string();
        write(partial);
        fs::rename(partial, out);
    }
    void Picture(const std::string& relative, const std::string& text, int width, int height, int hue) {
        Make(relative, [&](const fs::path& out) {
            desktop::SavePng(out.string(), desktop::DrawTitlePicture(text, font_, width, height, hue));
        });
    }
    void Clip(const std::string& relative, const std::string& text, int hue) {
        Make(relative, [&](const fs::path& out) {
            desktop::StoryClipDesign design;
            design.text = text;
            design.fontPath = font_;
            design.hue = hue % 360;
            desktop::WriteStoryClip(out.string(), design);
        });
    }
    void Song(const std::string& relative, int seed) {
        Make(relative, [&](const fs::path& out) { desktop::WriteSong(out.string(), 12, seed); });
    }

    PackOptions options_;
    fs::path pack_;
    std::string font_;
};

int Usage() {
    std::fputs(
        "usage: make_clip pack PACK_DIR [--cache DIR] [--lineart DIR] [--jobs N] [FONT]\n"
        "       make_clip clip OUT.mp4 TEXT [FONT]\n",
        stderr);
    return 2;
}

// Returns false on a malformed option.
bool ReadPackOptions(int argc, char** argv, PackOptions& options) {
    options.pack = argv[2];
    options.cache = options.pack.parent_path() / "clip-cache";
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--cache" && hasValue) {
            options.cache = argv[++i];
        } else if (arg == "--lineart" && hasValue) {
            options.lineart = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            options.jobs = std::atoi(argv[++i]);
            if (options.jobs < 1 || options.jobs > 64) return false;
        } else if (arg.rfind("--", 0) == 0) {
            return false;
        } else {
            options.font = arg;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    // The encoders' statistics would fill the build log; their errors still show.
    av_log_set_level(AV_LOG_ERROR);
    try {
        if (mode == "pack") {
            PackOptions options;
            if (!ReadPackOptions(argc, argv, options)) return Usage();
            PackMaker(options).Run();
            return 0;
        }
        if (mode == "clip" && argc >= 4) {
            desktop::StoryClipDesign design;
            design.text = argv[3];
            design.fontPath = argc > 4 ? argv[4] : desktop::kDefaultFontPath;
            desktop::WriteStoryClip(argv[2], design);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_clip: %s\n", e.what());
        return 1;
    }
    return Usage();
}
