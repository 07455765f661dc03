// make_web_copies: what the browser build needs beside the pack, made from it at build time.
//   make_web_copies clips PACK_DIR            a WebM copy (VP9, Opus) beside every clips/**/*.mp4,
//                                             and web-clips.json: each clip's size, frames, rate
//   make_web_copies icons PICTURE OUT_DIR     icon-192.png and icon-512.png from a pack picture
// The MP4s themselves are left as they are.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "desktop/media/media.h"
#include "desktop/render/sdl_draw_target.h"
#include "platform/render/texture.h"
#include "tools/web/webm_writer.h"

extern "C" {
#include <libavutil/log.h>
}

namespace fs = std::filesystem;

namespace {

// Interleaved stereo at 48 kHz, as the Opus track takes it.
std::vector<float> At48k(const engine::AudioClip& clip) {
    const auto& in = clip.samples();
    const int channels = clip.channels();
    if (clip.frequency() == 48000 && channels == 2) return in;
    // Input frames to advance for each output frame. Sound at 24000 Hz gives 0.5, so 100 input
    // frames become 200 output frames, and output frame 3 falls at 1.5, halfway between input
    // frames 1 and 2.
    const double step = static_cast<double>(clip.frequency()) / 48000.0;
    const auto frames = static_cast<std::int64_t>(std::floor(static_cast<double>(clip.frames()) / step));
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (std::int64_t f = 0; f < frames; ++f) {
        const double position = static_cast<double>(f) * step;
        // Both neighbours are held to the last input frame, so the final output frames repeat it
        // instead of reading past the end of the samples.
        const auto at = std::min<std::int64_t>(static_cast<std::int64_t>(position), clip.frames() - 1);
        const auto after = std::min<std::int64_t>(at + 1, clip.frames() - 1);
        const auto t = static_cast<float>(position - static_cast<double>(at));
        for (int c = 0; c < 2; ++c) {
            // Mono has one channel to offer, so both sides read channel 0. With more than two
            // channels, the first two are taken and the rest are dropped.
            const int from = std::min(c, channels - 1);
            const float a = in[static_cast<std::size_t>(at * channels + from)];
            const float b = in[static_cast<std::size_t>(after * channels + from)];
            out[static_cast<std::size_t>(f * 2 + c)] = a + (b - a) * t;
        }
    }
    return out;
}

// Decodes the MP4 picture by picture into a ".webm.partial" file and renames it once everything
// has succeeded, so a failure part way never leaves a broken file under the final name. Returns
// the clip's entry for web-clips.json.
nlohmann::json CopyClip(const fs::path& mp4) {
    std::string error;
    auto decoder = desktop::OpenVideoFile(mp4.string(), error);
    if (!decoder) throw std::runtime_error("cannot read the clip " + mp4.string() + ": " + error);
    const engine::VideoInfo info = decoder->info();
    std::shared_ptr<engine::AudioClip> sound;
    if (info.hasAudio) {
        sound = desktop::DecodeAudioFile(mp4.string(), error);
        if (!sound) throw std::runtime_error("cannot read the sound of " + mp4.string() + ": " + error);
    }
    fs::path webm = mp4;
    webm.replace_extension(".webm");
    const fs::path partial = webm.string() + ".partial";
    {
        // The writer lives in its own block so that its destructor closes the file before the
        // rename below.
        tools::WebmWriter writer(partial.string(), info.width, info.height, info.frameRate, sound != nullptr);
        engine::Texture picture(info.width, info.height);
        int frames = 0;
        while (decoder->DecodeNext(&picture)) {
            writer.AddPicture(picture);
            ++frames;
        }
        // DecodeNext ends the loop both at the end of the clip and on a failure. The decoder's
        // error text tells the two apart.
        if (!decoder->error().empty())
            throw std::runtime_error("cannot decode " + mp4.string() + ": " + decoder->error());
        // The sound goes in after the last picture, an order the writer is set up for, and before
        // Finish, which pads and flushes what is still queued.
        if (sound) writer.AddSound(At48k(*sound));
        writer.Finish();
        // The index publishes info.frameCount, so a clip that decodes to another number of
        // pictures is refused rather than described wrongly.
        if (frames != info.frameCount) {
            throw std::runtime_error(mp4.string() + " gave " + std::to_string(frames) + " pictures, not " +
                                     std::to_string(info.frameCount));
        }
    }
    fs::rename(partial, webm);
    return {{"width", info.width},
            {"height", info.height},
            {"frames", info.frameCount},
            {"rate", info.frameRate}};
}

// Copies the clips one after another and writes the index last. An exception from CopyClip leaves
// the old index in place, though copies already renamed stay. A pack without a clips folder gets
// an empty index.
int MakeClips(const fs::path& pack) {
    std::vector<fs::path> clips;
    if (fs::is_directory(pack / "clips")) {
        for (const auto& entry : fs::recursive_directory_iterator(pack / "clips")) {
            if (entry.is_regular_file() && entry.path().extension() == ".mp4") clips.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes each run convert the clips in the same
    // order.
    std::sort(clips.begin(), clips.end());
    nlohmann::json index = nlohmann::json::object();
    // Keys are the MP4's path relative to the pack, with forward slashes on any platform, such as
    // "clips/a/b.mp4".
    for (const auto& clip : clips) index[fs::relative(clip, pack).generic_string()] = CopyClip(clip);
    const fs::path file = pack / "web-clips.json";
    const fs::path partial = file.string() + ".partial";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is renamed.
    std::ofstream(partial) << index.dump(1) << '\n';
    fs::rename(partial, file);
    std::printf("make_web_copies: %zu WebM copies in %s\n", clips.size(), pack.string().c_str());
    return 0;
}

// The picture scaled to cover a square, centred, drawn by the app's own renderer.
int MakeIcons(const std::string& picturePath, const fs::path& out) {
    desktop::InstallImageLoader();
    auto picture = engine::Texture::Load(picturePath);
    if (!picture) throw std::runtime_error("cannot read the picture " + picturePath);
    for (const int side : {192, 512}) {
        auto target = desktop::SdlDrawTarget::CreateOffscreen(side, side);
        // Dividing by the shorter side makes that side fit exactly and the longer one overhang. An
        // 800x600 picture at side 192 has scale 0.32 and becomes 256x192, with x = -32 and y = 0,
        // so 32 pixels are lost at the left and right.
        const float scale =
            static_cast<float>(side) / static_cast<float>(std::min(picture->width(), picture->height()));
        const float w = static_cast<float>(picture->width()) * scale,
                    h = static_cast<float>(picture->height()) * scale;
        const float x = (static_cast<float>(side) - w) / 2, y = (static_cast<float>(side) - h) / 2;
        const std::vector<engine::Vertex2D> corners = {{{x, y}, engine::Color::white(), {0, 0}},
                                                       {{x + w, y}, engine::Color::white(), {1, 0}},
                                                       {{x + w, y + h}, engine::Color::white(), {1, 1}},
                                                       {{x, y + h}, engine::Color::white(), {0, 1}}};
        target->BeginFrame();
        target->Clear(engine::Color(1, 0.81f, 0.25f, 1));
        // Two triangles sharing the diagonal from corner 0 to corner 2 make up the rectangle.
        target->DrawGeometry(picture.get(), corners, {0, 1, 2, 0, 2, 3});
        target->EndFrame();
        const std::string file = (out / ("icon-" + std::to_string(side) + ".png")).string();
        if (!target->SaveScreenshot(file)) throw std::runtime_error("cannot write " + file);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The encoders' banners are noise in a build log; their errors still show.
    av_log_set_level(AV_LOG_ERROR);
    try {
        // Argument counts must match exactly; anything else falls through to the usage text and
        // exit status 2, while a failure during the work gives 1.
        if (args.size() == 2 && args[0] == "clips") return MakeClips(args[1]);
        if (args.size() == 3 && args[0] == "icons") return MakeIcons(args[1], args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_web_copies: %s\n", e.what());
        return 1;
    }
    std::fputs("usage: make_web_copies clips PACK_DIR\n       make_web_copies icons PICTURE OUT_DIR\n",
               stderr);
    return 2;
}
