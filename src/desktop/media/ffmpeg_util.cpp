/*
 * Turns FFmpeg's open and decoder calls into owning pointers that are null on failure, with the
 * reason put in the caller's string. A container is opened and probed first, then a decoder is
 * built from the parameters of one of its streams.
 */
#include "desktop/media/ffmpeg_util.h"

namespace desktop::ffmpeg {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0) return "error " + std::to_string(code);
    return text;
}

Format OpenInput(const std::string& path, std::string& error) {
    AVFormatContext* raw = nullptr;
    if (const int code = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); code < 0) {
        error = ErrorText(code);
        return nullptr;
    }
    // Owned from here on, so the early return after a failed probe also closes the file.
    Format format(raw);
    if (const int code = avformat_find_stream_info(format.get(), nullptr); code < 0) {
        error = "no readable streams (" + ErrorText(code) + ")";
        return nullptr;
    }
    return format;
}

Codec OpenDecoder(AVFormatContext* format, int index, int threads, std::string& error) {
    const AVCodecParameters* parameters = format->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        error = std::string("no decoder for ") + avcodec_get_name(parameters->codec_id);
        return nullptr;
    }
    Codec context(avcodec_alloc_context3(codec));
    if (!context) {
        error = "out of memory";
        return nullptr;
    }
    if (const int code = avcodec_parameters_to_context(context.get(), parameters); code < 0) {
        error = ErrorText(code);
        return nullptr;
    }
    context->thread_count = threads;
    // Packet times count in the stream's own units, so the decoder is told that unit before it
    // opens.
    context->pkt_timebase = format->streams[index]->time_base;
    if (const int code = avcodec_open2(context.get(), codec, nullptr); code < 0) {
        error = std::string("cannot open the ") + codec->name + " decoder (" + ErrorText(code) + ")";
        return nullptr;
    }
    return context;
}

}  // namespace desktop::ffmpeg
