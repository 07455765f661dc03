/*
 * Decodes a sound file into one buffer of interleaved float stereo and makes an AudioClip of it.
 * Packets of the chosen stream go into the decoder, the frames that come out go through
 * StereoConverter, and the converted samples are appended to the buffer. At the end of the file
 * the decoder is drained first and the resampler second. InstallMediaLoaders registers this path,
 * and the one for video, with the engine.
 */
#include <filesystem>

#include "desktop/media/ffmpeg_util.h"
#include "desktop/media/media.h"

namespace desktop {

namespace {

// Converts the decoder's frames to interleaved float stereo and appends them to `out`.
class StereoConverter {
public:
    // Must succeed before Convert is called. It sets the resampler up from the decoder's layout,
    // sample format and rate to packed float stereo at outRate.
    bool Init(const AVCodecContext* codec, int outRate, std::string& error) {
        AVChannelLayout input{};
        // Some files give a channel count but no speaker order. The default layout for that count
        // stands in, since the resampler needs to know which channel is which to mix down to two.
        if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_default(&input, codec->ch_layout.nb_channels);
        } else {
            av_channel_layout_copy(&input, &codec->ch_layout);
        }
        AVChannelLayout stereo{};
        av_channel_layout_default(&stereo, 2);
        SwrContext* raw = nullptr;
        int code = swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, outRate, &input, codec->sample_fmt,
                                       codec->sample_rate, 0, nullptr);
        // Read before the uninit below, which resets the layout and its channel count. The
        // resampler has its own copies by then.
        const bool mono = input.nb_channels == 1;
        av_channel_layout_uninit(&input);
        av_channel_layout_uninit(&stereo);
        resampler_.reset(raw);
        // Mono goes to both speakers at full level, not at the -3 dB of a centre channel.
        const double bothSpeakers[2] = {1.0, 1.0};
        // The matrix has two output rows and one input column, so each speaker gets 1.0 times the
        // mono sample. It has to be set between allocating the resampler and swr_init.
        if (code >= 0 && mono) code = swr_set_matrix(raw, bothSpeakers, 1);
        if (code >= 0) code = swr_init(resampler_.get());
        if (code < 0) {
            error = "cannot convert its samples (" + ffmpeg::ErrorText(code) + ")";
            return false;
        }
        return true;
    }

    // A null frame drains what the resampler still holds.
    bool Convert(const AVFrame* frame, std::vector<float>& out, std::string& error) {
        const int inFrames = frame ? frame->nb_samples : 0;
        // This is an upper bound that includes samples still held from earlier calls. The buffer
        // grows by that much and is then cut to what was made: with room for 1100 frames and 1024
        // made, it grows by 2200 floats and keeps 2048.
        const int room = swr_get_out_samples(resampler_.get(), inFrames);
        if (room <= 0) return true;
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(room) * 2);
        auto* target = reinterpret_cast<std::uint8_t*>(out.data() + at);
        const int made =
            swr_convert(resampler_.get(), &target, room,
                        frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, inFrames);
        if (made < 0) {
            error = "cannot convert its samples (" + ffmpeg::ErrorText(made) + ")";
            // Takes the unused room away again, so `out` holds only converted samples after a
            // failure too.
            out.resize(at);
            return false;
        }
        out.resize(at + static_cast<std::size_t>(made) * 2);
        return true;
    }

private:
    ffmpeg::Resampler resampler_;
};

}  // namespace

// Returns null with `error` set when the file cannot be opened, has no usable sound track, or
// fails while being read or decoded. The error texts say "it" or "its" for the file and leave
// naming it to the caller.
std::shared_ptr<engine::AudioClip> DecodeAudioFile(const std::string& path, std::string& error) {
    ffmpeg::Format format = ffmpeg::OpenInput(path, error);
    if (!format) return nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        error = "it has no sound track";
        return nullptr;
    }
    ffmpeg::Codec codec = ffmpeg::OpenDecoder(format.get(), index, 1, error);
    if (!codec) return nullptr;
    if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0) {
        error = "its sound track has no sample rate or channels";
        return nullptr;
    }
    // 44100 and 48000 are kept as they are; any other rate is resampled, so a 22050 Hz file comes
    // out at 48000.
    const int outRate =
        codec->sample_rate == 44100 || codec->sample_rate == 48000 ? codec->sample_rate : 48000;
    StereoConverter converter;
    if (!converter.Init(codec.get(), outRate, error)) return nullptr;

    std::vector<float> samples;
    ffmpeg::Packet packet(av_packet_alloc());
    ffmpeg::Frame frame(av_frame_alloc());
    // Returns false on a decoding error; drains every frame the decoder has ready.
    auto receive = [&]() {
        for (;;) {
            const int code = avcodec_receive_frame(codec.get(), frame.get());
            // EAGAIN means the decoder wants another packet, and EOF that it has been drained.
            // Both end this round without being errors.
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
            if (code < 0) {
                error = "cannot decode its sound (" + ffmpeg::ErrorText(code) + ")";
                return false;
            }
            const bool converted = converter.Convert(frame.get(), samples, error);
            av_frame_unref(frame.get());
            if (!converted) return false;
        }
    };
    int read;
    while ((read = av_read_frame(format.get(), packet.get())) >= 0) {
        if (packet->stream_index == index) {
            const int code = avcodec_send_packet(codec.get(), packet.get());
            // A damaged packet loses its samples, not the whole sound.
            if (code < 0 && code != AVERROR_INVALIDDATA && code != AVERROR(EAGAIN)) {
                error = "cannot decode its sound (" + ffmpeg::ErrorText(code) + ")";
                return nullptr;
            }
        }
        // The packet is reused for each read, so its data is released here, also when it belonged
        // to another stream.
        av_packet_unref(packet.get());
        if (!receive()) return nullptr;
    }
    // av_read_frame returns a negative code both at the end and on failure; only AVERROR_EOF means
    // the whole file was read.
    if (read != AVERROR_EOF) {
        error = "cannot read it (" + ffmpeg::ErrorText(read) + ")";
        return nullptr;
    }
    // A null packet tells the decoder that no more input comes, so it releases the frames it held
    // back. They must pass through the converter before the null frame empties the resampler, or
    // the end of the sound would be out of order.
    avcodec_send_packet(codec.get(), nullptr);
    if (!receive() || !converter.Convert(nullptr, samples, error)) return nullptr;
    // The clip is named after the file without folder and extension: "sounds/cat.ogg" becomes
    // "cat".
    return engine::AudioClip::Create(std::filesystem::path(path).stem().string(), std::move(samples), 2,
                                     outRate);
}

namespace {
std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& path, std::string& error) {
    return DecodeAudioFile(path, error);
}
std::unique_ptr<engine::VideoDecoder> OpenVideo(const std::string& path, std::string& error) {
    return OpenVideoFile(path, error);
}
}  // namespace

void InstallMediaLoaders() {
    // Failures reach the console as errors naming the file; FFmpeg's own chatter is not wanted.
    av_log_set_level(AV_LOG_FATAL);
    engine::AudioClip::SetLoader(&LoadAudio);
    engine::VideoClip::SetDecoderFactory(&OpenVideo);
}

}  // namespace desktop
