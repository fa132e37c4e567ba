/*
 * Turns a ClipSpec, whose callbacks paint pictures and give sound samples, into an MP4 or WebM
 * file through FFmpeg. Encode is the way in: it has EncodeTo write to a neighbouring .part file
 * and renames that over the target only on success. EncodeTo opens an encoder for each callback
 * present, writes the header, alternates pictures with the sound that belongs to them, flushes
 * both encoders and writes the trailer. The helpers share one Session, which owns the FFmpeg
 * objects and carries the error text, so they must run in that order.
 */
#include "tools/ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <system_error>

namespace cliptool {

// Sizes the buffer from width and height, which must be set first.
void Picture::Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
}

void Picture::Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Points outside the picture are dropped, so shapes may run over the edge. The buffer must
    // already hold width * height pixels, from Fill or from WritePicture.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Rows are packed without padding: in a picture 4 wide, the point (1, 2) starts at byte (2 * 4
    // + 1) * 4 = 36.
    std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
}

namespace {

constexpr int kSoundRate = 48000; // Opus runs at 48 kHz

std::string Text(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

// Everything one encoding holds, freed in one place whatever happens.
struct Session {
    AVFormatContext* out = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    // Both streams belong to the format context and are freed with it, so the destructor doesn't
    // touch them.
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* soundFrame = nullptr;
    AVPacket* packet = nullptr;
    std::string error;

    // The output file is closed first because its handle is reached through the format context.
    // The free calls accept null, so a session that failed halfway can be destroyed too.
    ~Session() {
        if (out && out->pb) avio_closep(&out->pb);
        avformat_free_context(out);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_frame_free(&soundFrame);
        av_packet_free(&packet);
    }

    // Returns false in every case, so a caller can store the reason and leave in one statement.
    bool Fail(const std::string& what, int code) {
        error = what + ": " + Text(code);
        return false;
    }

    // Sends one frame (null flushes) and writes every packet the encoder gives back.
    bool Send(AVCodecContext* encoder, AVStream* stream, AVFrame* input) {
        int sent = avcodec_send_frame(encoder, input);
        if (sent < 0) return Fail("encoding", sent);
        // One frame may give no packet or several. EAGAIN means the encoder wants more input and
        // EOF that a flush has drained it; both count as success.
        for (;;) {
            int got = avcodec_receive_packet(encoder, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return Fail("encoding", got);
            // A picture lasts until the next: with its duration the container's length covers the last one.
            if (encoder->codec_type == AVMEDIA_TYPE_VIDEO && packet->duration <= 0) packet->duration = 1;
            // Writing the header may change the stream's time base, so times are converted here.
            // Picture 3 at 25 frames a second becomes 120 in a stream that counts milliseconds.
            // The duration above is set in encoder ticks and must come before this.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the same one
            // serves the next round.
            int written = av_interleaved_write_frame(out, packet);
            if (written < 0) return Fail("writing", written);
        }
    }
};

// Needs s.out and must run before the header is written, because it adds a stream.
bool OpenVideo(Session& s, const ClipSpec& spec) {
    const char* name = spec.mp4 ? "libx264" : "libvpx";
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec) {
        s.error = std::string("FFmpeg has no encoder ") + name;
        return false;
    }
    s.video = avcodec_alloc_context3(codec);
    s.video->width = spec.width;
    s.video->height = spec.height;
    // One tick is one picture, which lets WritePicture use the picture's index as its timestamp.
    s.video->time_base = AVRational{1, spec.framesPerSecond};
    s.video->framerate = AVRational{spec.framesPerSecond, 1};
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    s.video->gop_size = spec.framesPerSecond; // a key frame a second
    // Without a given rate it is 8 bits a pixel, held between 400000 and 8000000: 320x240 gives
    // 614400, while 1920x1080 would give 16588800 and is cut to 8000000.
    s.video->bit_rate = spec.videoBitRate > 0 ? spec.videoBitRate
                                               : std::clamp(spec.width * spec.height * 8, 400000, 8000000);
    s.video->qmin = 4;
    s.video->qmax = 40;
    s.video->thread_count = 1;
    // These tags describe what swscale produces by default, limited range with the BT.601 matrix;
    // a player that reads other tags would show shifted colours.
    s.video->color_range = AVCOL_RANGE_MPEG;
    s.video->colorspace = AVCOL_SPC_SMPTE170M;
    // Such containers keep the codec's setup data in their own header. The flag only works if set
    // before avcodec_open2.
    if (s.out->oformat->flags & AVFMT_GLOBALHEADER) s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (spec.mp4) {
        av_opt_set(s.video->priv_data, "preset", "veryfast", 0);
        // Without B-frames the packets leave in display order.
        s.video->max_b_frames = 0;
    } else {
        av_opt_set(s.video->priv_data, "deadline", "good", 0);
        av_opt_set(s.video->priv_data, "cpu-used", "4", 0);
        av_opt_set(s.video->priv_data, "auto-alt-ref", "0", 0); // no hidden frames: every packet is a picture
    }
    if (int r = avcodec_open2(s.video, codec, nullptr); r < 0) return s.Fail("opening the picture encoder", r);
    s.videoStream = avformat_new_stream(s.out, nullptr);
    // Copied after opening, because the encoder creates its setup data only then.
    avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
    s.videoStream->time_base = s.video->time_base;
    // The size stays the same; only the pixel format changes, from RGBA to the planar YUV the
    // encoder takes.
    s.scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGBA, spec.width, spec.height, AV_PIX_FMT_YUV420P,
                              SWS_BICUBIC, nullptr, nullptr, nullptr);
    s.frame = av_frame_alloc();
    s.frame->format = AV_PIX_FMT_YUV420P;
    s.frame->width = spec.width;
    s.frame->height = spec.height;
    if (!s.scaler || av_frame_get_buffer(s.frame, 0) < 0) {
        s.error = "no memory for the pictures";
        return false;
    }
    return true;
}

bool OpenAudio(Session& s, const ClipSpec& spec) {
    const char* name = spec.mp4 ? "aac" : "libopus";
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec) {
        s.error = std::string("FFmpeg has no encoder ") + name;
        return false;
    }
    s.audio = avcodec_alloc_context3(codec);
    s.audio->sample_rate = kSoundRate;
    // The two encoders want different layouts: AAC one plane per channel, Opus left and right
    // interleaved. WriteSound handles both.
    s.audio->sample_fmt = spec.mp4 ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_FLT;
    av_channel_layout_default(&s.audio->ch_layout, 2);
    s.audio->bit_rate = 64000;
    s.audio->time_base = AVRational{1, kSoundRate};
    if (s.out->oformat->flags & AVFMT_GLOBALHEADER) s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = avcodec_open2(s.audio, codec, nullptr); r < 0) return s.Fail("opening the sound encoder", r);
    s.audioStream = avformat_new_stream(s.out, nullptr);
    avcodec_parameters_from_context(s.audioStream->codecpar, s.audio);
    s.audioStream->time_base = s.audio->time_base;
    s.soundFrame = av_frame_alloc();
    s.soundFrame->format = s.audio->sample_fmt;
    // The encoder dictates how many samples a frame holds; 960, or 20 ms at 48 kHz, is used when
    // it reports no fixed size.
    s.soundFrame->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 960;
    s.soundFrame->sample_rate = kSoundRate;
    av_channel_layout_copy(&s.soundFrame->ch_layout, &s.audio->ch_layout);
    if (av_frame_get_buffer(s.soundFrame, 0) < 0) {
        s.error = "no memory for the sound";
        return false;
    }
    return true;
}

bool WritePicture(Session& s, const ClipSpec& spec, int index, Picture& picture) {
    // The picture is reused, so its size and an opaque white ground are set again each time and
    // nothing of the previous picture shows through.
    picture.width = spec.width;
    picture.height = spec.height;
    picture.rgba.assign(static_cast<size_t>(spec.width) * spec.height * 4, 255);
    spec.paint(index, picture);
    // The painter can reach the vector itself, and sws_scale would read past the end of a
    // shortened one.
    if (picture.rgba.size() != static_cast<size_t>(spec.width) * spec.height * 4) {
        s.error = "a painted picture changed its size";
        return false;
    }
    // The encoder may still hold the previous picture's buffer; this gives the frame its own copy
    // in that case.
    if (int r = av_frame_make_writable(s.frame); r < 0) return s.Fail("picture buffer", r);
    const std::uint8_t* source[1] = {picture.rgba.data()};
    const int stride[1] = {spec.width * 4};
    sws_scale(s.scaler, source, stride, 0, spec.height, s.frame->data, s.frame->linesize);
    s.frame->pts = index;
    return s.Send(s.video, s.videoStream, s.frame);
}

bool WriteSound(Session& s, const ClipSpec& spec, std::int64_t& written, std::int64_t total) {
    // Only the last frame is short: with 1024 samples a frame and a total of 48000, 46 full frames
    // cover 47104 and the last holds 896.
    int count = static_cast<int>(std::min<std::int64_t>(s.soundFrame->nb_samples, total - written));
    if (int r = av_frame_make_writable(s.soundFrame); r < 0) return s.Fail("sound buffer", r);
    const bool planar = s.audio->sample_fmt == AV_SAMPLE_FMT_FLTP;
    float* first = reinterpret_cast<float*>(s.soundFrame->data[0]);
    float* second = planar ? reinterpret_cast<float*>(s.soundFrame->data[1]) : nullptr;
    // The whole buffer is filled, with silence after count. The callback gets its time from the
    // absolute sample index, so rounding doesn't build up from frame to frame.
    for (int i = 0; i < s.soundFrame->nb_samples; ++i) {
        float left = 0, right = 0;
        if (i < count) spec.sound(double(written + i) / kSoundRate, left, right);
        // Samples outside -1 to 1 are cut off before they reach the encoder.
        left = std::clamp(left, -1.0f, 1.0f);
        right = std::clamp(right, -1.0f, 1.0f);
        if (planar) {
            first[i] = left;
            second[i] = right;
        } else {
            first[2 * i] = left;
            first[2 * i + 1] = right;
        }
    }
    s.soundFrame->nb_samples = count;
    s.soundFrame->pts = written;
    written += count;
    bool ok = s.Send(s.audio, s.audioStream, s.soundFrame);
    // The full size is put back because the next call reads nb_samples for its count and for the
    // buffer copy.
    s.soundFrame->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 960;
    return ok;
}

bool EncodeTo(const std::filesystem::path& file, const ClipSpec& spec, std::string& error) {
    // Declared first, so each return below frees whatever has been opened by then.
    Session s;
    // The size must be even because YUV420P stores colour at half the width and height. Frames and
    // rate are needed for a clip with sound alone too, since they set its length.
    if (spec.width <= 0 || spec.height <= 0 || spec.width % 2 || spec.height % 2 || spec.framesPerSecond <= 0 ||
        spec.frames <= 0 || (!spec.paint && !spec.sound)) {
        error = "a clip needs an even size, a frame rate, frames and a painter or a sound";
        return false;
    }
    const std::string path = file.string();
    // The container is named outright, as the .part ending that Encode adds says nothing about the
    // format.
    const char* container = spec.mp4 ? "mp4" : "webm";
    if (int r = avformat_alloc_output_context2(&s.out, nullptr, container, path.c_str()); r < 0 || !s.out) {
        error = std::string("no writer for ") + container + ": " + Text(r);
        return false;
    }
    if ((spec.paint && !OpenVideo(s, spec)) || (spec.sound && !OpenAudio(s, spec))) {
        error = s.error;
        return false;
    }
    // Opened after the encoders, so a missing encoder leaves no file behind.
    if (int r = avio_open(&s.out->pb, path.c_str(), AVIO_FLAG_WRITE); r < 0) {
        error = "cannot write " + path + ": " + Text(r);
        return false;
    }
    if (int r = avformat_write_header(s.out, nullptr); r < 0) {
        error = "writing the header: " + Text(r);
        return false;
    }
    s.packet = av_packet_alloc();
    // The sound covers the pictures' time exactly, so the clip is as long as its pictures.
    const std::int64_t soundTotal = std::int64_t(spec.frames) * kSoundRate / spec.framesPerSecond;
    // Counts samples per channel: 90 pictures at 30 a second make a total of 144000.
    std::int64_t soundWritten = 0;
    Picture picture;
    for (int i = 0; i < spec.frames; ++i) {
        if (s.video && !WritePicture(s, spec, i, picture)) {
            error = s.error;
            return false;
        }
        // Sound up to the end of this picture, so the two stay interleaved.
        const std::int64_t until = std::min(soundTotal, std::int64_t(i + 1) * kSoundRate / spec.framesPerSecond);
        // Sound goes out in full frames and may run past the picture's end. At 30 pictures a
        // second and 1024 samples a frame, picture 0 ends at 1600, so two frames bring the count
        // to 2048; picture 1 ends at 3200 and takes two more.
        while (s.audio && soundWritten < until)
            if (!WriteSound(s, spec, soundWritten, soundTotal)) {
                error = s.error;
                return false;
            }
    }
    // A null frame makes each encoder give up the packets it still holds, which must be written
    // before the trailer.
    if ((s.video && !s.Send(s.video, s.videoStream, nullptr)) || (s.audio && !s.Send(s.audio, s.audioStream, nullptr))) {
        error = s.error;
        return false;
    }
    if (int r = av_write_trailer(s.out); r < 0) {
        error = "writing the trailer: " + Text(r);
        return false;
    }
    return true;
}

} // namespace

bool Encode(const std::filesystem::path& file, const ClipSpec& spec, std::string* error) {
    // This level holds for the whole process, not just for this call.
    av_log_set_level(AV_LOG_ERROR); // the encoders' banners are noise; failures come back as text
    std::string reason;
    std::filesystem::path part = file;
    part += ".part";
    // The session is destroyed when EncodeTo returns, so the file is closed before the rename.
    // Until then an earlier clip at the target stays as it was.
    bool ok = EncodeTo(part, spec, reason);
    std::error_code ec;
    if (ok) std::filesystem::rename(part, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        // An empty reason means the encoding worked and the rename failed.
        if (reason.empty()) reason = "cannot move the clip into place";
        // The caller may pass null, and on success its string is left untouched.
        if (error) *error = reason;
        return false;
    }
    return true;
}

} // namespace cliptool
