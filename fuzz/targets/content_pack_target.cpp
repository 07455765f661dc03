/*
 * Keeps a small story pack on disk, overwrites one of its JSON files with the input and runs both
 * the story pack loader and the pool loader over it. Pack() makes the media files once, as no
 * input touches them, while WriteDefaults restores all the JSON before each input. The replacement
 * must come after the defaults, or they would wipe it out.
 */
#include <array>

#include "desktop/media/media.h"
#include "desktop/media/story_clip_writer.h"
#include "desktop/media/test_clip_writer.h"
#include "desktop/render/sdl_draw_target.h"
#include "fuzz_files.h"
#include "fuzz_targets.h"
#include "scenes/content/content_error.h"
#include "scenes/content/pool_asset_loader.h"
#include "scenes/content/story_pack.h"

namespace fuzz {

namespace {
// The order is part of the input format: moving an entry would make the stored corpus inputs
// exercise a different file.
constexpr std::array<const char*, 5> kFiles{"pack.json", "catalogue.json", "sounds.json",
                                            "notifications.json", "pools.json"};

// A small valid pack whose files the input replaces one at a time.
const std::filesystem::path& Pack() {
    // The loaders are installed and the media written once per process, on the first call. The 4x4
    // picture needs 4 * 4 * 4 = 64 bytes.
    static const std::filesystem::path root = [] {
        const auto path = ScratchFolder() / "pack";
        std::filesystem::create_directories(path / "pictures");
        std::filesystem::create_directories(path / "sounds");
        desktop::InstallMediaLoaders();
        desktop::InstallImageLoader();
        desktop::SavePng((path / "pictures/a.png").string(), {4, 4, std::vector<std::uint8_t>(64, 200)});
        desktop::WriteClickSound((path / "sounds/click.wav").string());
        desktop::WriteTestClip((path / "clip.mp4").string(), 16, 16, 0.2, 10, false);
        return path;
    }();
    return root;
}

// All five files are written, since the previous input may have replaced any one of them.
void WriteDefaults() {
    WriteText(Pack() / "pack.json", R"({"catalogue": "catalogue.json", "defaultEntry": 0, "menuRows": 0,
        "splash": "pictures/a.png", "letters": ["pictures/a.png"], "songs": ["sounds/click.wav"],
        "sounds": "sounds.json", "notifications": "notifications.json"})");
    WriteText(Pack() / "catalogue.json", R"({"dataList": [{"index": 0, "gameMode": "abc_vantu",
        "coverImage": "pictures/a.png", "imgTitle": "pictures/a.png", "videoTitle": ["A"],
        "LexaboClips": ["clip.mp4"]}]})");
    WriteText(Pack() / "sounds.json",
              R"({"audioDataSet": [{"audioType": "Click", "audioClip": "sounds/click.wav"}]})");
    WriteText(Pack() / "notifications.json", R"({"contents": ["Hi"], "dataList": [{"notiType": "DAILY_12_AM",
        "channelID": "daily", "channelName": "Daily", "channelDes": "Daily"}]})");
    WriteText(Pack() / "pools.json", R"({"poolDataList": [{"poolType": "SmokeFx", "template": "SmokeFx"}]})");
}

}  // namespace

void ContentPack(const std::uint8_t* data, std::size_t size) {
    WatchConsole();
    if (size == 0) return;
    LoaderWorld();
    const auto& root = Pack();
    WriteDefaults();
    // A first byte of 7 gives 7 % 5 = 2, which is sounds.json.
    const char* file = kFiles[data[0] % kFiles.size()];
    WriteBytes(root / file, data + 1, size - 1);
    try {
        LoadStoryPack(root);
    } catch (const ContentError&) {
    }
    // The pools have a try block of their own so that they are still loaded when the story pack
    // was rejected. The default pack.json does not mention pools.json, hence the separate call,
    // and the callback answers null for every template name.
    try {
        LoadPoolAsset(root, "pools.json", [](const std::string&) { return nullptr; });
    } catch (const ContentError&) {
    }
}

}  // namespace fuzz
