#include "desktop/media/test_clip_writer.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "desktop/media/ffmpeg_util.h"

namespace desktop {

TestClipSquare TestClipSquareOf(int width, int height) {
    const int size = std::max(2, std::min(width, height) / 4) & ~1;
    return {size, std::max(0, height / 8) & ~1};
}

int TestClipSquareLeft(int width, int height, int frame, int frameCount) {
    const int travel = width - TestClipSquareOf(width, height).size;
    if (frameCount <= 1) return 0;
    return static_cast<int>(std::lround(static_cast<double>(travel) * frame / (frameCount - 1)));
}

namespace {

constexpr int kSampleRate = 48000;

class Writer {
public:
    Writer(const std::string& path, int width, int height, int fps, int frameCount, bool withAudio)
        : path_(path), width_(width), height_(height), fps_(fps), frameCount_(frameCount) {
        AVFormatContext* raw = nullptr;
        Check(avformat_alloc_output_context2(&raw, nullptr, nullptr, path.c_str()), "no container for this name");
        format_.reset(raw);
        video_ = AddStream(AV_CODEC_ID_MPEG4, videoStream_);
        video_->width = width;
        video_->height = height;
        video_->time_base = {1, fps};
        video_->framerate = {fps, 1};
        // A key frame a second, so seeking has frames to decode forward through.
        video_->gop_size = fps;
        video_->max_b_frames = 0;
        video_->pix_fmt = AV_PIX_FMT_YUV420P;
        video_->flags |= AV_CODEC_FLAG_QSCALE;
        video_->global_quality = FF_QP2LAMBDA * 3;
        Open(video_.get(), videoStream_);
        if (withAudio) {
            audio_ = AddStream(AV_CODEC_ID_AAC, audioStream_);
            audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
            audio_->sample_rate = kSampleRate;
            av_channel_layout_default(&audio_->ch_layout, 2);
            audio_->bit_rate = 128000;
            audio_->time_base = {1, kSampleRate};
            Open(audio_.get(), audioStream_);
        }
        if (!(format_->oformat->flags & AVFMT_NOFILE)) {
            Check(avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot create it");
        }
        Check(avformat_write_header(format_.get(), nullptr), "cannot write its header");
        packet_.reset(av_packet_alloc());
    }

    ~Writer() {
        if (format_ && format_->pb && !(format_->oformat->flags & AVFMT_NOFILE)) avio_closep(&format_->pb);
    }

    void Write(double seconds) {
        audioEnd_ = static_cast<std::int64_t>(std::llround(seconds * kSampleRate));
        for (int frame = 0; frame < frameCount_; ++frame) {
            WritePicture(frame);
            // Sound up to the end of this picture, so the file interleaves evenly.
            const auto until = std::min(audioEnd_, static_cast<std::int64_t>(frame + 1) * kSampleRate / fps_);
            while (audio_ && audioSamples_ < until) WriteSound();
        }
        while (audio_ && audioSamples_ < audioEnd_) WriteSound();
        Encode(video_.get(), videoStream_, nullptr);
        if (audio_) Encode(audio_.get(), audioStream_, nullptr);
        Check(av_write_trailer(format_.get()), "cannot finish it");
    }

private:
    ffmpeg::Codec AddStream(AVCodecID id, AVStream*& stream) {
        const AVCodec* codec = avcodec_find_encoder(id);
        if (!codec) Fail(std::string("no ") + avcodec_get_name(id) + " encoder");
        stream = avformat_new_stream(format_.get(), nullptr);
        if (!stream) Fail("out of memory");
        ffmpeg::Codec context(avcodec_alloc_context3(codec));
        if (!context) Fail("out of memory");
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        return context;
    }

    void Open(AVCodecContext* context, AVStream* stream) {
        Check(avcodec_open2(context, context->codec, nullptr), "cannot open the encoder");
        Check(avcodec_parameters_from_context(stream->codecpar, context), "cannot set up a stream");
        stream->time_base = context->time_base;
    }

    void WritePicture(int index) {
        ffmpeg::Frame frame(av_frame_alloc());
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width_;
        frame->height = height_;
        Check(av_frame_get_buffer(frame.get(), 0), "out of memory");
        const TestClipSquare square = TestClipSquareOf(width_, height_);
        const int left = TestClipSquareLeft(width_, height_, index, frameCount_);
        for (int y = 0; y < height_; ++y) {
            std::uint8_t* row = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
            const bool squareRow = y >= square.top && y < square.top + square.size;
            for (int x = 0; x < width_; ++x) row[x] = squareRow && x >= left && x < left + square.size ? 235 : 32;
        }
        for (int plane = 1; plane < 3; ++plane) {
            for (int y = 0; y < height_ / 2; ++y) {
                std::uint8_t* row = frame->data[plane] + static_cast<std::ptrdiff_t>(y) * frame->linesize[plane];
                std::fill(row, row + width_ / 2, std::uint8_t{128});
            }
        }
        frame->pts = index;
        Encode(video_.get(), videoStream_, frame.get());
    }

    // Whole encoder frames; only the last one is cut to the sound's end.
    void WriteSound() {
        ffmpeg::Frame frame(av_frame_alloc());
        frame->format = audio_->sample_fmt;
        frame->sample_rate = kSampleRate;
        av_channel_layout_copy(&frame->ch_layout, &audio_->ch_layout);
        const int size = static_cast<int>(
            std::min<std::int64_t>(audio_->frame_size > 0 ? audio_->frame_size : 1024, audioEnd_ - audioSamples_));
        frame->nb_samples = size;
        Check(av_frame_get_buffer(frame.get(), 0), "out of memory");
        for (int i = 0; i < size; ++i) {
            const std::int64_t at = audioSamples_ + i;
            const auto value = static_cast<float>(0.25 * std::sin(2 * std::numbers::pi * 440.0 * at / kSampleRate));
            for (int channel = 0; channel < 2; ++channel) reinterpret_cast<float*>(frame->data[channel])[i] = value;
        }
        frame->pts = audioSamples_;
        audioSamples_ += frame->nb_samples;
        Encode(audio_.get(), audioStream_, frame.get());
    }

    void Encode(AVCodecContext* context, AVStream* stream, const AVFrame* frame) {
        Check(avcodec_send_frame(context, frame), "cannot encode");
        for (;;) {
            const int code = avcodec_receive_packet(context, packet_.get());
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return;
            Check(code, "cannot encode");
            // Each picture lasts one tick of the video's time base; containers that sum
            // durations for the clip's length need it on every packet, the last one included.
            if (context == video_.get() && packet_->duration == 0) packet_->duration = 1;
            av_packet_rescale_ts(packet_.get(), context->time_base, stream->time_base);
            packet_->stream_index = stream->index;
            Check(av_interleaved_write_frame(format_.get(), packet_.get()), "cannot write");
        }
    }

    void Check(int code, const std::string& what) const {
        if (code < 0) Fail(what + " (" + ffmpeg::ErrorText(code) + ")");
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("Cannot write the test clip '" + path_ + "': " + what);
    }

    struct OutputFreer {
        void operator()(AVFormatContext* context) const { avformat_free_context(context); }
    };

    std::string path_;
    int width_, height_, fps_, frameCount_;
    std::unique_ptr<AVFormatContext, OutputFreer> format_;
    ffmpeg::Codec video_, audio_;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    ffmpeg::Packet packet_;
    std::int64_t audioSamples_ = 0;
    std::int64_t audioEnd_ = 0;
};

}  // namespace

void WriteTestClip(const std::string& path, int width, int height, double seconds, int fps, bool withAudio) {
    if (width < 16 || height < 16 || width % 2 || height % 2 || fps <= 0 || seconds <= 0) {
        throw std::invalid_argument("Cannot write the test clip '" + path +
                                    "': it needs an even size of at least 16, a positive rate and length");
    }
    const int frameCount = std::max(1, static_cast<int>(std::lround(seconds * fps)));
    Writer writer(path, width, height, fps, frameCount, withAudio);
    writer.Write(seconds);
}

}  // namespace desktop
