/*
 * Decodes one video track into textures, in order and with seeking to a frame number. Opening
 * picks the stream, settles its rate, start time and frame count, then seeks to frame 0, which
 * also sets up the decoding state. After that, packets go from the container to the codec, and the
 * frames that come out are numbered from their timestamps and converted to RGBA. A seek lands on a
 * key frame at or before the target and leaves the next decode to drop the frames in between.
 */
#include <cmath>

#include "desktop/media/ffmpeg_util.h"
#include "desktop/media/media.h"

namespace desktop {

namespace {

// Usable only once Open has returned true; the other methods rely on the container, codec, packet
// and frame it sets up.
class FfmpegVideoDecoder final : public engine::VideoDecoder {
public:
    bool Open(const std::string& path, int threads, std::string& error) {
        format_ = ffmpeg::OpenInput(path, error);
        if (!format_) return false;
        index_ = av_find_best_stream(format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index_ < 0) {
            error = "it has no video track";
            return false;
        }
        codec_ = ffmpeg::OpenDecoder(format_.get(), index_, threads, error);
        if (!codec_) return false;
        AVStream* stream = format_->streams[index_];
        // The average rate is preferred; the stream's base rate stands in when the average is
        // unknown.
        rate_ = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        if (rate_.num <= 0 || rate_.den <= 0) {
            error = "its video track has no frame rate";
            return false;
        }
        start_ = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        info_.width = codec_->width;
        info_.height = codec_->height;
        info_.frameRate = av_q2d(rate_);
        info_.hasAudio = av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
        // Counting reads the file to its end, so it has to come before the Seek(0) below, which
        // rewinds.
        info_.frameCount = stream->nb_frames > 0 ? static_cast<int>(stream->nb_frames) : CountFrames();
        if (info_.frameCount <= 0) {
            error = "its video track has no frames";
            return false;
        }
        packet_.reset(av_packet_alloc());
        frame_.reset(av_frame_alloc());
        if (!Seek(0)) {
            error = error_;
            return false;
        }
        return true;
    }

    const engine::VideoInfo& info() const override { return info_; }
    const std::string& error() const override { return error_; }

    // Asks the codec for a frame first and feeds it a packet only when it wants more input, as one
    // packet need not yield one frame. A null target moves on a frame without converting it. False
    // means either the end, with error() left as it was, or a failure that sets it.
    bool DecodeNext(engine::Texture* target) override {
        for (;;) {
            const int code = avcodec_receive_frame(codec_.get(), frame_.get());
            if (code == 0) {
                const std::int64_t pts = frame_->best_effort_timestamp;
                // A frame without a timestamp takes the number after the last one delivered.
                const int index = pts == AV_NOPTS_VALUE ? next_ : FrameIndex(pts);
                // After a seek, frames between the key frame and the one asked for are dropped.
                if (index < skipBefore_) {
                    av_frame_unref(frame_.get());
                    continue;
                }
                // The target has been reached, so nothing after it is dropped.
                skipBefore_ = 0;
                next_ = index + 1;
                const bool converted = !target || Convert(*target);
                av_frame_unref(frame_.get());
                return converted;
            }
            if (code == AVERROR_EOF) return false;
            if (code != AVERROR(EAGAIN)) return Fail("cannot decode a frame", code);
            if (draining_) return false;
            const int read = av_read_frame(format_.get(), packet_.get());
            if (read == AVERROR_EOF) {
                draining_ = true;
                // A null packet tells the codec that the input is over, so it hands out the frames
                // it still holds before reporting the end.
                avcodec_send_packet(codec_.get(), nullptr);
                continue;
            }
            if (read < 0) return Fail("cannot read the file", read);
            if (packet_->stream_index == index_) {
                const int sent = avcodec_send_packet(codec_.get(), packet_.get());
                // A damaged packet is skipped and decoding goes on with the next; other errors
                // stop it.
                if (sent < 0 && sent != AVERROR_INVALIDDATA) {
                    av_packet_unref(packet_.get());
                    return Fail("cannot decode a frame", sent);
                }
            }
            // Packets of other streams are read and released here too, without reaching the codec.
            av_packet_unref(packet_.get());
        }
    }

    bool Seek(int frame) override {
        const AVRational timeBase = format_->streams[index_]->time_base;
        // Converts a frame number to stream ticks: at 24 fps with a time base of 1/12288, frame 24
        // is 12288 ticks after the start.
        const std::int64_t at = start_ + av_rescale_q(frame, av_inv_q(rate_), timeBase);
        int code = av_seek_frame(format_.get(), index_, at, AVSEEK_FLAG_BACKWARD);
        // Some demuxers cannot seek backward to a time; the start is always reachable by bytes.
        if (code < 0 && frame == 0)
            code = avformat_seek_file(format_.get(), index_, INT64_MIN, start_, start_, 0);
        if (code < 0) return Fail("cannot seek to frame " + std::to_string(frame), code);
        // Discards frames from the old position and lets a codec that was drained to the end
        // accept packets again.
        avcodec_flush_buffers(codec_.get());
        draining_ = false;
        skipBefore_ = frame;
        next_ = frame;
        error_.clear();
        return true;
    }

private:
    // The inverse of the conversion in Seek. Rounding matters where ticks are coarse: at 24 fps in
    // milliseconds, frame 5 is stamped 208, which works out at 4.992 and would truncate to 4.
    int FrameIndex(std::int64_t pts) const {
        const AVRational timeBase = format_->streams[index_]->time_base;
        return static_cast<int>(
            std::llround(static_cast<double>(pts - start_) * av_q2d(timeBase) * av_q2d(rate_)));
    }

    // Containers that do not store the count: the packets of the video track are the frames.
    int CountFrames() {
        ffmpeg::Packet packet(av_packet_alloc());
        int count = 0;
        while (av_read_frame(format_.get(), packet.get()) >= 0) {
            if (packet->stream_index == index_) ++count;
            av_packet_unref(packet.get());
        }
        return count;
    }

    bool Convert(engine::Texture& target) {
        const int width = target.width();
        const int height = target.height();
        // The call returns the same scaler if sizes and format are unchanged, or else frees it and
        // makes another. Ownership is therefore released to it and taken back from the result.
        scaler_.reset(sws_getCachedContext(scaler_.release(), frame_->width, frame_->height,
                                           static_cast<AVPixelFormat>(frame_->format), width, height,
                                           AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler_) return Fail("cannot convert its pictures", AVERROR(EINVAL));
        // The texture's row 0 is the bottom: write from the last row up.
        auto* pixels = reinterpret_cast<std::uint8_t*>(target.mutablePixels().data());
        const int stride = width * 4;
        // A negative stride walks upwards from the last row: at 320x180 it starts at byte 179 *
        // 1280 = 229120.
        std::uint8_t* rows[4] = {pixels + static_cast<std::ptrdiff_t>(height - 1) * stride, nullptr, nullptr,
                                 nullptr};
        const int strides[4] = {-stride, 0, 0, 0};
        sws_scale(scaler_.get(), frame_->data, frame_->linesize, 0, frame_->height, rows, strides);
        return true;
    }

    bool Fail(const std::string& what, int code) {
        error_ = what + " (" + ffmpeg::ErrorText(code) + ")";
        return false;
    }

    ffmpeg::Format format_;
    ffmpeg::Codec codec_;
    ffmpeg::Packet packet_;
    ffmpeg::Frame frame_;
    ffmpeg::Scaler scaler_;
    engine::VideoInfo info_;
    AVRational rate_{0, 1};
    // In ticks of the stream's time base; subtracted from timestamps so that numbering begins at 0
    // even if the track starts late.
    std::int64_t start_ = 0;
    int index_ = -1;
    int next_ = 0;
    // Frames numbered below this are decoded but not delivered; 0 when no seek is pending.
    int skipBefore_ = 0;
    bool draining_ = false;
    std::string error_;
};

}  // namespace

std::unique_ptr<engine::VideoDecoder> OpenVideoFile(const std::string& path, std::string& error,
                                                    int threads) {
    auto decoder = std::make_unique<FfmpegVideoDecoder>();
    if (!decoder->Open(path, threads, error)) return nullptr;
    return decoder;
}

}  // namespace desktop
