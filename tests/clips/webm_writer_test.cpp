#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/media/ffmpeg_util.h"
#include "tools/web/webm_writer.h"

namespace clips_testing {
namespace {

namespace fs = std::filesystem;
namespace ffmpeg = desktop::ffmpeg;

struct Packet {
    bool sound;
    double seconds;
};

// A clip of `seconds` at 24 pictures a second with a tone under it, as make_web_copies writes
// one, read back packet by packet in the order the file holds them.
std::vector<Packet> WriteAndRead(double seconds, double& soundDelay) {
    av_log_set_level(AV_LOG_ERROR);
    const fs::path path = fs::temp_directory_path() / ("webm-" + std::to_string(::getpid()) + ".webm");
    {
        tools::WebmWriter writer(path.string(), 16, 16, 24, true);
        engine::Texture picture(16, 16);
        const int pictures = static_cast<int>(std::lround(seconds * 24));
        for (int i = 0; i < pictures; ++i) writer.AddPicture(picture);
        std::vector<float> sound(static_cast<std::size_t>(seconds * 48000) * 2);
        for (std::size_t i = 0; i < sound.size(); ++i)
            sound[i] = 0.3f * std::sin(static_cast<float>(i / 2) * 0.05f);
        writer.AddSound(sound);
        writer.Finish();
    }
    std::string error;
    ffmpeg::Format format = ffmpeg::OpenInput(path.string(), error);
    EXPECT_TRUE(format) << error;
    std::vector<Packet> packets;
    if (!format) return packets;
    soundDelay = 0;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* codec = format->streams[i]->codecpar;
        if (codec->codec_type == AVMEDIA_TYPE_AUDIO)
            soundDelay = static_cast<double>(codec->initial_padding) / codec->sample_rate;
    }
    ffmpeg::Packet packet(av_packet_alloc());
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        const AVStream* stream = format->streams[packet->stream_index];
        packets.push_back({stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO,
                           static_cast<double>(packet->pts) * av_q2d(stream->time_base)});
        av_packet_unref(packet.get());
    }
    format.reset();
    fs::remove(path);
    return packets;
}

// The browser's element fails to seek near the start of a WebM whose sound begins before its
// first picture (a decode error, after which it answers no seek), and plays a file best whose
// sound lies beside its pictures. Clips either side of the muxer's own 10 s interleaving limit.
TEST(WebmWriterTest, SoundStartsWithThePicturesAndLiesBesideThem) {
    for (const double seconds : {3.0, 10.6, 12.5}) {
        SCOPED_TRACE(std::to_string(seconds) + " s");
        double delay = 0;
        const auto packets = WriteAndRead(seconds, delay);
        ASSERT_FALSE(packets.empty());
        const auto firstPicture =
            std::find_if(packets.begin(), packets.end(), [](const Packet& p) { return !p.sound; });
        const auto firstSound =
            std::find_if(packets.begin(), packets.end(), [](const Packet& p) { return p.sound; });
        ASSERT_NE(firstPicture, packets.end());
        ASSERT_NE(firstSound, packets.end());
        EXPECT_EQ(firstPicture->seconds, 0);
        // The demuxer reports sound times less the decoder's delay, which it drops itself.
        EXPECT_GE(firstSound->seconds + delay, -0.001) << "the sound's encoder delay " << delay << " s";
        // In file order, neither stream runs more than half a second ahead of the other.
        double picture = 0, sound = 0;
        for (const Packet& p : packets) {
            (p.sound ? sound : picture) = p.seconds;
            if (p.seconds < seconds - 1) {
                EXPECT_LT(std::abs(picture - sound), 0.5) << "at " << p.seconds << " s";
            }
        }
    }
}

}  // namespace
}  // namespace clips_testing
