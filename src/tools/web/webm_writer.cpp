#include "tools/web/webm_writer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "desktop/media/ffmpeg_util.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace tools {

namespace ffmpeg = desktop::ffmpeg;

namespace {
constexpr int kSoundRate = 48000;
// Cartoon pictures with flat colours: a high constant quality keeps them sharp and small.
constexpr const char* kPictureQuality = "34";

struct OutputFreer {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
}  // namespace

struct WebmWriter::Impl {
    std::string path;
    int width = 0, height = 0;
    std::unique_ptr<AVFormatContext, OutputFreer> output;
    ffmpeg::Codec video, audio;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    ffmpeg::Packet packet{av_packet_alloc()};
    ffmpeg::Scaler scaler;
    std::int64_t pictures = 0;
    std::int64_t soundFrames = 0;
    std::vector<float> soundQueue;
    bool finished = false;

    void Check(int code, const std::string& what) const {
        if (code < 0) Fail(what + " (" + ffmpeg::ErrorText(code) + ")");
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("Cannot write the WebM copy '" + path + "': " + what);
    }

    ffmpeg::Codec AddStream(const char* encoder, AVStream*& stream) {
        const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
        if (!codec) Fail(std::string("no ") + encoder + " encoder in this FFmpeg");
        stream = avformat_new_stream(output.get(), nullptr);
        if (!stream) Fail("out of memory");
        ffmpeg::Codec context(avcodec_alloc_context3(codec));
        if (!context) Fail("out of memory");
        if (output->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        return context;
    }

    void Open(AVCodecContext* context, AVStream* stream) {
        Check(avcodec_open2(context, context->codec, nullptr), "cannot open the encoder");
        Check(avcodec_parameters_from_context(stream->codecpar, context), "cannot set up a stream");
        stream->time_base = context->time_base;
    }

    void Encode(AVCodecContext* context, AVStream* stream, const AVFrame* frame) {
        Check(avcodec_send_frame(context, frame), "cannot encode");
        for (;;) {
            const int code = avcodec_receive_packet(context, packet.get());
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return;
            Check(code, "cannot encode");
            if (context == video.get() && packet->duration == 0) packet->duration = 1;
            av_packet_rescale_ts(packet.get(), context->time_base, stream->time_base);
            packet->stream_index = stream->index;
            Check(av_interleaved_write_frame(output.get(), packet.get()), "cannot write");
        }
    }

    // Whole Opus frames from the queue; at the end the last one padded with silence.
    void EncodeSound(bool flush) {
        const int size = audio->frame_size > 0 ? audio->frame_size : 960;
        while (soundQueue.size() >= static_cast<std::size_t>(size) * 2 || (flush && !soundQueue.empty())) {
            ffmpeg::Frame frame(av_frame_alloc());
            frame->format = audio->sample_fmt;
            frame->sample_rate = kSoundRate;
            av_channel_layout_copy(&frame->ch_layout, &audio->ch_layout);
            frame->nb_samples = size;
            Check(av_frame_get_buffer(frame.get(), 0), "out of memory");
            auto* out = reinterpret_cast<float*>(frame->data[0]);
            const std::size_t take = std::min(soundQueue.size(), static_cast<std::size_t>(size) * 2);
            std::copy_n(soundQueue.begin(), take, out);
            std::fill(out + take, out + static_cast<std::ptrdiff_t>(size) * 2, 0.0f);
            soundQueue.erase(soundQueue.begin(), soundQueue.begin() + static_cast<std::ptrdiff_t>(take));
            // The encoder dates each packet its own delay (6.5 ms) before the samples it was
            // given, so the sound starts that much later and no packet is dated before 0. A
            // negative time written first makes the muxer move the pictures off 0, where the page
            // asks for them; written later it stays, and the browser's element then fails every
            // seek near the start with a decode error.
            frame->pts = audio->initial_padding + soundFrames;
            soundFrames += size;
            Encode(audio.get(), audioStream, frame.get());
        }
    }
};

WebmWriter::WebmWriter(const std::string& path, int width, int height, double frameRate, bool withSound)
    : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.path = path;
    impl.width = width;
    impl.height = height;
    if (width <= 0 || height <= 0 || width % 2 || height % 2)
        impl.Fail("pictures must have an even, positive size");
    AVFormatContext* raw = nullptr;
    impl.Check(avformat_alloc_output_context2(&raw, nullptr, "webm", path.c_str()), "no WebM muxer");
    impl.output.reset(raw);
    // The sound is added after all the pictures: the muxer holds the pictures until it has the
    // sound of their time, so the two lie side by side however long the clip (by default it
    // writes the first pictures of a clip over 10 s long before any sound).
    impl.output->max_interleave_delta = 0;

    impl.video = impl.AddStream("libvpx-vp9", impl.videoStream);
    const AVRational rate = av_d2q(frameRate, 1000);
    impl.video->width = width;
    impl.video->height = height;
    impl.video->time_base = av_inv_q(rate);
    impl.video->framerate = rate;
    impl.video->gop_size = std::max(1, static_cast<int>(std::lround(frameRate)));
    impl.video->pix_fmt = AV_PIX_FMT_YUV420P;
    impl.video->bit_rate = 0;
    av_opt_set(impl.video->priv_data, "crf", kPictureQuality, 0);
    av_opt_set(impl.video->priv_data, "deadline", "realtime", 0);
    av_opt_set(impl.video->priv_data, "cpu-used", "8", 0);
    av_opt_set(impl.video->priv_data, "row-mt", "1", 0);
    impl.Open(impl.video.get(), impl.videoStream);

    if (withSound) {
        impl.audio = impl.AddStream("libopus", impl.audioStream);
        impl.audio->sample_fmt = AV_SAMPLE_FMT_FLT;
        impl.audio->sample_rate = kSoundRate;
        av_channel_layout_default(&impl.audio->ch_layout, 2);
        impl.audio->bit_rate = 64000;
        impl.audio->time_base = {1, kSoundRate};
        impl.Open(impl.audio.get(), impl.audioStream);
    }
    impl.Check(avio_open(&impl.output->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot create it");
    impl.Check(avformat_write_header(impl.output.get(), nullptr), "cannot write its header");
    impl.scaler.reset(sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!impl.scaler) impl.Fail("cannot convert pictures to YUV");
}

WebmWriter::~WebmWriter() {
    if (impl_->output && impl_->output->pb) avio_closep(&impl_->output->pb);
}

void WebmWriter::AddPicture(const engine::Texture& picture) {
    Impl& impl = *impl_;
    if (picture.width() != impl.width || picture.height() != impl.height)
        impl.Fail("a picture of another size");
    ffmpeg::Frame frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = impl.width;
    frame->height = impl.height;
    impl.Check(av_frame_get_buffer(frame.get(), 0), "out of memory");
    // Rows bottom-up: start at the last row and step backwards.
    const int stride = impl.width * 4;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.pixels().data());
    const std::uint8_t* top = bytes + static_cast<std::ptrdiff_t>(impl.height - 1) * stride;
    const std::uint8_t* planes[1] = {top};
    const int strides[1] = {-stride};
    sws_scale(impl.scaler.get(), planes, strides, 0, impl.height, frame->data, frame->linesize);
    frame->pts = impl.pictures++;
    impl.Encode(impl.video.get(), impl.videoStream, frame.get());
}

void WebmWriter::AddSound(const std::vector<float>& samples) {
    if (!impl_->audio) return;
    impl_->soundQueue.insert(impl_->soundQueue.end(), samples.begin(), samples.end());
    impl_->EncodeSound(false);
}

void WebmWriter::Finish() {
    Impl& impl = *impl_;
    if (impl.finished) return;
    impl.finished = true;
    if (impl.audio) {
        impl.EncodeSound(true);
        impl.Encode(impl.audio.get(), impl.audioStream, nullptr);
    }
    impl.Encode(impl.video.get(), impl.videoStream, nullptr);
    impl.Check(av_write_trailer(impl.output.get()), "cannot finish it");
}

}  // namespace tools
