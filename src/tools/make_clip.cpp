// make_clip: makes the media of the content pack that nobody should draw by hand.
//
//   make_clip pack PACK_DIR [FONT]        every clip, picture and sound the pack's files name
//                                         and the folder lacks, written into PACK_DIR
//   make_clip clip OUT.mp4 TEXT [FONT]    one story clip showing TEXT
//
// In pack mode it reads pack.json, the catalogue and the sound table: each clip shows its
// entry's title, covers and title pictures show the entry's "name", letter pictures show their
// file's stem, the splash shows "Lexibo"; Click sounds are clicks, songs and music are tunes.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

extern "C" {
#include <libavutil/log.h>
}

#include "desktop/media/story_clip_writer.h"
#include "desktop/render/sdl_draw_target.h"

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
    if (relative.empty() || path.is_absolute()) throw std::runtime_error("not a pack path: \"" + relative + "\"");
    for (const auto& part : path) {
        if (part == "..") throw std::runtime_error("not a pack path: \"" + relative + "\"");
    }
    const fs::path target = pack / path;
    fs::create_directories(target.parent_path());
    return target;
}

class PackMaker {
public:
    PackMaker(fs::path pack, std::string font) : pack_(std::move(pack)), font_(std::move(font)) {}

    void Run() {
        const nlohmann::json index = ReadJson(pack_ / "pack.json");
        const nlohmann::json catalogue = ReadJson(pack_ / index.at("catalogue").get<std::string>());
        int hue = 10;
        for (const auto& entry : catalogue.at("dataList")) {
            const std::string name = entry.value("name", std::string("Stories"));
            Picture(entry.at("coverImage").get<std::string>(), name, 600, 240, hue);
            Picture(entry.at("imgTitle").get<std::string>(), name, 480, 120, hue);
            const auto& titles = entry.at("videoTitle");
            const auto& clips = entry.at("LexaboClips");
            for (std::size_t i = 0; i < clips.size() && i < titles.size(); ++i) {
                Clip(clips[i].get<std::string>(), titles[i].get<std::string>(), hue + static_cast<int>(i) * 37);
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

    fs::path pack_;
    std::string font_;
};

int Usage() {
    std::fputs("usage: make_clip pack PACK_DIR [FONT]\n       make_clip clip OUT.mp4 TEXT [FONT]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string mode = argv[1];
    // The encoders' statistics would fill the build log; their errors still show.
    av_log_set_level(AV_LOG_ERROR);
    try {
        if (mode == "pack") {
            PackMaker(argv[2], argc > 3 ? argv[3] : desktop::kDefaultFontPath).Run();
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
