/*
 * Writes a clip file with MPEG-4 video and, if asked, AAC sound, pulling pictures and samples from
 * the caller's two sources. The Encoder's constructor sets up the container, streams and encoders
 * and writes the header; Write then alternates pictures and sound, flushes both encoders and
 * writes the trailer. Pictures and sound both pass through Encode, which moves finished packets
 * into the container. An FFmpeg error on the way is thrown as a runtime_error naming the file.
 */
#include "desktop/media/clip_encoder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "desktop/media/ffmpeg_util.h"

namespace desktop {

namespace {

class Encoder {
public:
    Encoder(const std::string& path, const ClipFormat& format) : path_(path), format_(format) {
        AVFormatContext* raw = nullptr;
        Check(avformat_alloc_output_context2(&raw, nullptr, nullptr, path.c_str()),
              "no container for this name");
        output_.reset(raw);
        video_ = AddStream(AV_CODEC_ID_MPEG4, videoStream_);
        video_->width = format.width;
        video_->height = format.height;
        // One tick is one picture, so a picture's index serves as its timestamp: at 30 fps,
        // picture 45 is shown at 1.5 seconds.
        video_->time_base = {1, format.fps};
        video_->framerate = {format.fps, 1};
        // At most one second of pictures lies between key frames, which keeps seeking quick.
        video_->gop_size = format.fps;
        // Without B-frames, packets leave the encoder in the order the pictures are shown.
        video_->max_b_frames = 0;
        video_->pix_fmt = AV_PIX_FMT_YUV420P;
        // The flag selects a fixed quantiser instead of a bit rate. FFmpeg expects it in lambda
        // units, hence the factor; a lower format.quality gives a better picture and a larger
        // file.
        video_->flags |= AV_CODEC_FLAG_QSCALE;
        video_->global_quality = FF_QP2LAMBDA * format.quality;
        Open(video_.get(), videoStream_);
        if (format.withAudio) {
            audio_ = AddStream(AV_CODEC_ID_AAC, audioStream_);
            // Planar float: each channel has its own plane, which is why WriteSound fills data[0]
            // and data[1] separately.
            audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
            audio_->sample_rate = kClipSampleRate;
            av_channel_layout_default(&audio_->ch_layout, 2);
            audio_->bit_rate = format.audioBitRate;
            audio_->time_base = {1, kClipSampleRate};
            Open(audio_.get(), audioStream_);
        }
        // Formats flagged NOFILE do their own output and have no file to open. For the others it
        // must be open before the header is written, and the header needs the streams set up
        // above.
        if (!(output_->oformat->flags & AVFMT_NOFILE)) {
            Check(avio_open(&output_->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot create it");
        }
        Check(avformat_write_header(output_.get(), nullptr), "cannot write its header");
        packet_.reset(av_packet_alloc());
    }

    ~Encoder() {
        // Freeing the format context does not close its file, so that is done here, before output_
        // is destroyed.
        if (output_ && output_->pb && !(output_->oformat->flags & AVFMT_NOFILE)) avio_closep(&output_->pb);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void Write(int frameCount, double seconds, const PictureSource& picture, const SoundSource& sound) {
        // The sound's length comes from `seconds`, not from the picture count. If it ends sooner
        // than the pictures, the limit in the loop stops it there; if it runs longer, the loop
        // after the pictures writes the rest.
        audioEnd_ = static_cast<std::int64_t>(std::llround(seconds * kClipSampleRate));
        for (int index = 0; index < frameCount; ++index) {
            WritePicture(index, picture);
            // Sound up to the end of this picture, so the file interleaves evenly.
            const auto until =
                std::min(audioEnd_, static_cast<std::int64_t>(index + 1) * kClipSampleRate / format_.fps);
            while (audio_ && audioSamples_ < until) WriteSound(sound);
        }
        while (audio_ && audioSamples_ < audioEnd_) WriteSound(sound);
        // A null frame makes an encoder give up the packets it still holds. Both have to be
        // flushed before the trailer closes the file.
        Encode(video_.get(), videoStream_, nullptr);
        if (audio_) Encode(audio_.get(), audioStream_, nullptr);
        Check(av_write_trailer(output_.get()), "cannot finish it");
    }

private:
    // Creates the stream and an encoder context that is not open yet. The caller fills in the
    // context and then calls Open. The container owns the stream; the returned pointer owns the
    // context.
    ffmpeg::Codec AddStream(AVCodecID id, AVStream*& stream) {
        const AVCodec* codec = avcodec_find_encoder(id);
        if (!codec) Fail(std::string("no ") + avcodec_get_name(id) + " encoder");
        stream = avformat_new_stream(output_.get(), nullptr);
        if (!stream) Fail("out of memory");
        ffmpeg::Codec context(avcodec_alloc_context3(codec));
        if (!context) Fail("out of memory");
        // Such containers keep the codec's setup data in their header instead of in the packets.
        // The encoder must know this before it is opened.
        if (output_->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        return context;
    }

    void Open(AVCodecContext* context, AVStream* stream) {
        Check(avcodec_open2(context, context->codec, nullptr), "cannot open the encoder");
        Check(avcodec_parameters_from_context(stream->codecpar, context), "cannot set up a stream");
        // This is only a request: writing the header may choose another time base, so Encode
        // converts every timestamp.
        stream->time_base = context->time_base;
    }

    void WritePicture(int index, const PictureSource& source) {
        ffmpeg::Frame frame(av_frame_alloc());
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = format_.width;
        frame->height = format_.height;
        // The buffer's size follows from the format, width and height set above, so they have to
        // come first. The source then paints into the allocated planes.
        Check(av_frame_get_buffer(frame.get(), 0), "out of memory");
        source(index, *frame);
        frame->pts = index;
        Encode(video_.get(), videoStream_, frame.get());
    }

    // Whole encoder frames; only the last one is cut to the sound's end.
    void WriteSound(const SoundSource& source) {
        ffmpeg::Frame frame(av_frame_alloc());
        frame->format = audio_->sample_fmt;
        frame->sample_rate = kClipSampleRate;
        av_channel_layout_copy(&frame->ch_layout, &audio_->ch_layout);
        // With a frame size of 1024 and 2500 samples to write, the frames hold 1024, 1024 and 452.
        // A frame size of 0 means the encoder takes any size, and 1024 is used.
        const int size = static_cast<int>(std::min<std::int64_t>(
            audio_->frame_size > 0 ? audio_->frame_size : 1024, audioEnd_ - audioSamples_));
        frame->nb_samples = size;
        Check(av_frame_get_buffer(frame.get(), 0), "out of memory");
        for (int i = 0; i < size; ++i) {
            // An empty source gives silence. The source yields one value per sample position, and
            // both channels get it.
            const float value = source ? source(audioSamples_ + i) : 0.0f;
            for (int channel = 0; channel < 2; ++channel)
                reinterpret_cast<float*>(frame->data[channel])[i] = value;
        }
        frame->pts = audioSamples_;
        audioSamples_ += frame->nb_samples;
        Encode(audio_.get(), audioStream_, frame.get());
    }

    // Sends one frame, or null to flush, and writes every packet that is ready. One frame may
    // yield no packet or several, so the loop runs until the encoder asks for more input or
    // reports its end.
    void Encode(AVCodecContext* context, AVStream* stream, const AVFrame* frame) {
        Check(avcodec_send_frame(context, frame), "cannot encode");
        for (;;) {
            const int code = avcodec_receive_packet(context, packet_.get());
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return;
            Check(code, "cannot encode");
            // Each picture lasts one tick of the video's time base; containers that sum
            // durations for the clip's length need it on every packet, the last one included.
            if (context == video_.get() && packet_->duration == 0) packet_->duration = 1;
            // If the container chose 1/15360 for a 30 fps stream, picture 3 moves from timestamp 3
            // to 1536. The duration is converted too, so it has to be set before this line.
            av_packet_rescale_ts(packet_.get(), context->time_base, stream->time_base);
            packet_->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves packet_ blank, ready for the next
            // receive.
            Check(av_interleaved_write_frame(output_.get(), packet_.get()), "cannot write");
        }
    }

    void Check(int code, const std::string& what) const {
        if (code < 0) Fail(what + " (" + ffmpeg::ErrorText(code) + ")");
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("Cannot write the " + format_.kind + " '" + path_ + "': " + what);
    }

    struct OutputFreer {
        void operator()(AVFormatContext* context) const { avformat_free_context(context); }
    };

    std::string path_;
    ClipFormat format_;
    std::unique_ptr<AVFormatContext, OutputFreer> output_;
    ffmpeg::Codec video_, audio_;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    ffmpeg::Packet packet_;
    // Samples per channel sent so far, which is also the next sound frame's timestamp. WriteSound
    // never takes it past audioEnd_.
    std::int64_t audioSamples_ = 0;
    std::int64_t audioEnd_ = 0;
};

}  // namespace

void EncodeClip(const std::string& path, const ClipFormat& format, int frameCount, double seconds,
                const PictureSource& picture, const SoundSource& sound) {
    Encoder encoder(path, format);
    encoder.Write(frameCount, seconds, picture, sound);
}

}  // namespace desktop
