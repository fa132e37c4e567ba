/*
 * Demuxes and decodes a clip held in memory with FFmpeg, handing out pictures and resampled sound
 * one result at a time. Open builds the demuxer over custom read and seek callbacks; Next then
 * drains the decoders and feeds them another packet only when they have nothing ready. A picture
 * must be moved aside with Hold before ConvertHeld can turn it into pixels. Rewind returns to the
 * start by seeking or, failing that, by opening the same bytes again. Inspect uses the same
 * machinery to judge a clip by decoding one picture and walking through the remaining packets.
 */
#include "engine/video/ClipReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine::video {
namespace {

// Containers and decoders a clip may use: what games ship (WebM, MP4) and nothing that reaches
// outside the bytes (no playlists, no image sequences, no references to other files).
constexpr const char* kFormats = "matroska,webm,mov,mp4";
// Given to the container and again to each decoder context, so the limit holds both while probing
// and while decoding.
constexpr const char* kCodecs = "vp8,vp9,h264,opus,vorbis,aac";
constexpr int kIoBufferSize = 32 * 1024;
constexpr double kMaxLength = 24 * 3600.0; // a claim beyond this is not believed
constexpr int kMaxPacketsForFirstPicture = 512;

std::string ErrorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

// FFmpeg's own messages stay quiet: a broken clip gets one line of ours naming the file.
void QuietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// A stamp of 1500 in a time base of 1/1000 is 1.5 seconds.
double Seconds(std::int64_t value, AVRational base) { return double(value) * av_q2d(base); }

} // namespace

// Owns every FFmpeg object of one open clip. A null pointer means not opened, so Close works after
// a failure at any stage. The I/O context keeps the address of this object, which therefore must
// stay where it is while open.
struct ClipReader::Impl {
    Bytes bytes;
    std::int64_t position = 0;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwrContext* resampler = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* held = nullptr; // the picture kept by Hold
    AVFrame* soundFrame = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    double origin = 0;        // the picture stream's start, which is time 0
    double frameSeconds = 1.0 / 30;
    double lastPictureTime = -1;
    // Inspect compares this with the claimed length to find files that were cut short.
    double packetsEnd = 0;    // furthest end any packet read so far reaches
    bool damaged = false;     // a read failed before the end
    double claimed = 0;       // the length the container claims, 0 when it claims none
    // Flushing means the end was announced to the decoder; done means the decoder has also given
    // back all it held.
    bool videoFlushing = false, audioFlushing = false;
    bool videoDone = false, audioDone = false;
    bool readDone = false;
    SoundFormat soundFormat;
    bool wantSound = false;

    ~Impl() { Close(); }

    // Also called at the start of each opening. The freeing calls accept null and clear the
    // pointers they are given, so closing twice does no harm.
    void Close() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        swr_free(&resampler);
        sws_freeContext(scaler);
        // sws_freeContext takes the pointer by value and cannot clear it.
        scaler = nullptr;
        av_packet_free(&packet);
        av_frame_free(&picture);
        av_frame_free(&held);
        av_frame_free(&soundFrame);
        avformat_close_input(&format);
        // Closing the demuxer leaves a custom I/O context to its owner. The buffer is freed
        // through io because FFmpeg may have replaced the one first allocated.
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        videoIndex = audioIndex = -1;
    }

    // Copies what is left, up to size. With 100000 bytes and the position at 98304, a request for
    // 32768 returns 1696, and the next one returns AVERROR_EOF; the end must be reported by that
    // code, not by 0.
    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<Impl*>(opaque);
        const auto total = std::int64_t(self->bytes->size());
        const std::int64_t left = total - self->position;
        if (left <= 0) return AVERROR_EOF;
        // The minimum is taken in 64 bits, since the remainder may not fit an int.
        const int count = int(std::min<std::int64_t>(left, size));
        std::memcpy(buffer, self->bytes->data() + self->position, size_t(count));
        self->position += count;
        return count;
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(opaque);
        const auto total = std::int64_t(self->bytes->size());
        // This is a question about the total size; the position must not move.
        if (whence & AVSEEK_SIZE) return total;
        // The force flag may be combined with the origin and would spoil the comparisons below.
        whence &= ~AVSEEK_FORCE;
        std::int64_t target = whence == SEEK_SET   ? offset
                              : whence == SEEK_CUR ? self->position + offset
                              : whence == SEEK_END ? total + offset
                                                   : -1;
        // A target equal to total is allowed: the next Read then reports the end. With 1000 bytes,
        // SEEK_END and -100 give 900.
        if (target < 0 || target > total) return AVERROR(EINVAL);
        self->position = target;
        return target;
    }

    // Used for the first opening and by Rewind, hence the Close. A failure leaves whatever was
    // built so far for the next Close or the destructor to free.
    bool OpenContainer(std::string& problem) {
        Close();
        position = 0;
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
        io = buffer ? avio_alloc_context(buffer, kIoBufferSize, 0, this, &Impl::Read, nullptr, &Impl::Seek) : nullptr;
        format = avformat_alloc_context();
        if (!io || !format) {
            // Without an I/O context nobody has taken over the buffer; av_free accepts null if
            // that allocation was the one that failed.
            if (!io) av_free(buffer);
            problem = "out of memory";
            return false;
        }
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // The contexts free these strings themselves, so they need copies from FFmpeg's allocator,
        // not literals.
        format->format_whitelist = av_strdup(kFormats);
        format->codec_whitelist = av_strdup(kCodecs);
        format->protocol_whitelist = av_strdup("none");
        // Limits probing to 1 MiB of data and one second of media, so opening stays short even for
        // a long or odd file.
        format->probesize = 1 << 20;
        format->max_analyze_duration = AV_TIME_BASE;
        if (int r = avformat_open_input(&format, nullptr, nullptr, nullptr); r < 0) {
            format = nullptr; // freed by the failed open
            problem = "is not a clip (" + ErrorText(r) + ")";
            return false;
        }
        if (int r = avformat_find_stream_info(format, nullptr); r < 0) {
            problem = "has unreadable streams (" + ErrorText(r) + ")";
            return false;
        }
        // The container counts in units of AV_TIME_BASE, a millionth of a second: 12500000 is 12.5
        // s. An absent or unbelievable length becomes 0.
        claimed = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0.0;
        if (!std::isfinite(claimed) || claimed < 0 || claimed > kMaxLength) claimed = 0;
        const AVCodec* decoder = nullptr;
        videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        // Cover art is listed as a video stream too, but it is one still image and not a moving
        // picture.
        if (videoIndex < 0 || !decoder || (format->streams[videoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            videoIndex = -1;
            problem = "has no picture stream that can be decoded";
            return false;
        }
        AVStream* stream = format->streams[videoIndex];
        const AVCodecParameters* par = stream->codecpar;
        // Tested before a decoder exists, so a picture size out of range is refused from the
        // header alone.
        if (par->width <= 0 || par->height <= 0 || par->width > MaxSide || par->height > MaxSide) {
            problem = "has pictures of " + std::to_string(par->width) + "x" + std::to_string(par->height) +
                      ", beyond " + std::to_string(MaxSide) + "x" + std::to_string(MaxSide);
            return false;
        }
        video = avcodec_alloc_context3(decoder);
        if (!video || avcodec_parameters_to_context(video, par) < 0) {
            problem = "out of memory";
            return false;
        }
        // Bounds the area when the stream changes size later. Twice MaxSide by half of it still
        // fits this area, which is why Next checks each side as well.
        video->max_pixels = std::int64_t(MaxSide) * MaxSide;
        // One thread avoids the extra pictures of delay that frame threading brings.
        video->thread_count = 1;
        video->codec_whitelist = av_strdup(kCodecs);
        if (int r = avcodec_open2(video, decoder, nullptr); r < 0) {
            problem = "cannot open the picture decoder (" + ErrorText(r) + ")";
            return false;
        }
        // Subtracted from picture, sound and packet times alike, so a clip whose pictures start at
        // 1.4 s begins at 0 and its sound stays in step.
        origin = stream->start_time != AV_NOPTS_VALUE ? Seconds(stream->start_time, stream->time_base) : 0.0;
        AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        // 25 pictures a second give 0.04 s. A rate outside the range leaves frameSeconds as it
        // was.
        if (rate.num > 0 && rate.den > 0 && av_q2d(rate) > 0.1 && av_q2d(rate) < 1000) frameSeconds = 1 / av_q2d(rate);
        if (wantSound) OpenSound();
        packet = av_packet_alloc();
        picture = av_frame_alloc();
        held = av_frame_alloc();
        soundFrame = av_frame_alloc();
        if (!packet || !picture || !held || !soundFrame) {
            problem = "out of memory";
            return false;
        }
        ResetFlags();
        return true;
    }

    // A sound track that cannot be decoded leaves the clip silent, not broken.
    void OpenSound() {
        const AVCodec* decoder = nullptr;
        // Naming the picture stream makes FFmpeg prefer sound that belongs with it.
        audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, &decoder, 0);
        if (audioIndex < 0 || !decoder) {
            audioIndex = -1;
            return;
        }
        audio = avcodec_alloc_context3(decoder);
        bool ok = audio && avcodec_parameters_to_context(audio, format->streams[audioIndex]->codecpar) >= 0;
        if (ok) {
            audio->thread_count = 1;
            audio->codec_whitelist = av_strdup(kCodecs);
            ok = avcodec_open2(audio, decoder, nullptr) >= 0 && audio->sample_rate > 0 &&
                 audio->sample_rate <= 384000 && audio->ch_layout.nb_channels > 0;
        }
        // Set up whether or not the decoder opened, because it is released below in both cases.
        AVChannelLayout out;
        av_channel_layout_default(&out, soundFormat.channels);
        // The checks on ok come first, so audio is read only when its decoder opened. The output
        // is interleaved 16-bit samples, which is why Next passes a single output plane.
        ok = ok && swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, soundFormat.frequency, &audio->ch_layout,
                                       audio->sample_fmt, audio->sample_rate, 0, nullptr) >= 0 &&
             swr_init(resampler) >= 0;
        av_channel_layout_uninit(&out);
        // All three are cleared together: HasSound looks at audio, and a decoder without a
        // resampler would fail in Next.
        if (!ok) {
            avcodec_free_context(&audio);
            swr_free(&resampler);
            audioIndex = -1;
        }
    }

    void ResetFlags() {
        videoFlushing = audioFlushing = false;
        videoDone = false;
        // Without a sound decoder there is nothing to wait for, so sound counts as finished from
        // the start.
        audioDone = audio == nullptr;
        readDone = false;
        lastPictureTime = -1;
    }

    // Reads the next packet, noting how far the data reaches; false when it has ended.
    bool ReadPacket() {
        int r = av_read_frame(format, packet);
        if (r < 0) {
            // Only AVERROR_EOF is a proper end. Other failures also stop reading, but Next still
            // hands out what the decoders hold before it reports the error.
            if (r != AVERROR_EOF) damaged = true;
            readDone = true;
            return false;
        }
        AVStream* stream = format->streams[packet->stream_index];
        if (packet->pts != AV_NOPTS_VALUE) {
            // A packet at 2000 lasting 40 in a base of 1/1000, with origin 0.5, reaches 1.54 s.
            // The maximum is kept because packets come in decoding order, not in order of display.
            // Packets of every stream count.
            double end = Seconds(packet->pts + std::max<std::int64_t>(packet->duration, 0), stream->time_base) - origin;
            if (std::isfinite(end) && end < kMaxLength) packetsEnd = std::max(packetsEnd, end);
        }
        return true;
    }

    // Reads one packet into its decoder; at the end of the data the decoders are flushed.
    void Feed(std::string& problem, bool& error) {
        if (!ReadPacket()) {
            // A null packet tells the decoder that no more data comes, so it releases the pictures
            // it was holding back for reordering.
            if (!videoFlushing) avcodec_send_packet(video, nullptr);
            videoFlushing = true;
            if (audio && !audioFlushing) avcodec_send_packet(audio, nullptr);
            audioFlushing = true;
            return;
        }
        if (packet->stream_index == videoIndex) {
            // Next has received from the decoder until it asked for more data, which is what lets
            // it accept a packet here.
            int sent = avcodec_send_packet(video, packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                problem = "damaged picture data (" + ErrorText(sent) + ")";
                error = true;
            }
        } else if (audio && packet->stream_index == audioIndex) {
            // Damaged sound only ends the sound.
            if (int sent = avcodec_send_packet(audio, packet); sent < 0 && sent != AVERROR(EAGAIN)) {
                avcodec_free_context(&audio);
                audioDone = true;
            }
        }
        // Reached on the error paths too, and for packets of streams that nobody decodes.
        av_packet_unref(packet);
    }
};

ClipReader::ClipReader() : impl(std::make_unique<Impl>()) {}

ClipReader::~ClipReader() = default;

// Returns null with the reason in problem when the clip cannot be opened. A null soundFormat, or
// one without a positive frequency and channel count, leaves the sound track unopened, so Next
// yields pictures only.
std::unique_ptr<ClipReader> ClipReader::Open(Bytes bytes, const SoundFormat* soundFormat, std::string& problem) {
    QuietLibraries();
    if (!bytes || bytes->empty()) {
        problem = "no data";
        return nullptr;
    }
    std::unique_ptr<ClipReader> reader(new ClipReader());
    reader->impl->bytes = std::move(bytes);
    if (soundFormat && soundFormat->frequency > 0 && soundFormat->channels > 0) {
        reader->impl->wantSound = true;
        reader->impl->soundFormat = *soundFormat;
    }
    if (!reader->impl->OpenContainer(problem)) return nullptr;
    return reader;
}

bool ClipReader::HasSound() const { return impl->audio != nullptr; }

// Moves the picture's buffers without copying pixels, so the held picture survives later calls of
// Next. It belongs after a Picture result: a second call without a new picture replaces the held
// one with an empty frame.
void ClipReader::Hold() {
    if (!impl->held || !impl->picture) return;
    av_frame_unref(impl->held);
    av_frame_move_ref(impl->held, impl->picture);
}

int ClipReader::HeldWidth() const { return impl->held ? impl->held->width : 0; }

int ClipReader::HeldHeight() const { return impl->held ? impl->held->height : 0; }

// Each round asks the picture decoder first, then the sound decoder, and reads a packet only when
// neither had anything to give. Results therefore come in the order the decoders release them, and
// the caller places them by pictureTime and soundTime. The end is reported once the pictures are
// finished and the sound decoder has nothing ready.
ClipReader::Result ClipReader::Next() {
    Impl& m = *impl;
    if (!m.video) return Result::Error;
    for (;;) {
        if (!m.videoDone) {
            int r = avcodec_receive_frame(m.video, m.picture);
            if (r == 0) {
                // The size checked at opening came from the header; a decoded picture may differ
                // from it.
                if (m.picture->width <= 0 || m.picture->height <= 0 || m.picture->width > MaxSide ||
                    m.picture->height > MaxSide) {
                    problem = "a picture beyond " + std::to_string(MaxSide) + "x" + std::to_string(MaxSide);
                    return Result::Error;
                }
                AVStream* stream = m.format->streams[m.videoIndex];
                std::int64_t stamp = m.picture->best_effort_timestamp;
                // A picture without a stamp follows the last one by one frame: after 2.00 s at 25
                // a second it is placed at 2.04 s.
                double t = stamp != AV_NOPTS_VALUE ? Seconds(stamp, stream->time_base) - m.origin
                                                   : m.lastPictureTime + m.frameSeconds;
                if (!std::isfinite(t)) t = m.lastPictureTime + m.frameSeconds;
                m.lastPictureTime = t;
                pictureTime = t;
                return Result::Picture;
            }
            if (r == AVERROR_EOF) m.videoDone = true;
            else if (r != AVERROR(EAGAIN)) {
                problem = "damaged picture data (" + ErrorText(r) + ")";
                return Result::Error;
            }
        }
        if (m.audio && !m.audioDone) {
            int r = avcodec_receive_frame(m.audio, m.soundFrame);
            if (r == 0) {
                AVStream* stream = m.format->streams[m.audioIndex];
                std::int64_t stamp = m.soundFrame->best_effort_timestamp;
                soundTime = stamp != AV_NOPTS_VALUE ? Seconds(stamp, stream->time_base) - m.origin : soundTime;
                // An upper bound that includes samples still inside the resampler. 1024 samples
                // going from 44100 to 48000 Hz need room for about 1115, times the channels; the
                // buffer is cut to what was really made afterwards.
                const int room = swr_get_out_samples(m.resampler, m.soundFrame->nb_samples);
                sound.resize(size_t(std::max(room, 0)) * size_t(m.soundFormat.channels));
                std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(sound.data())};
                int made = room > 0 ? swr_convert(m.resampler, out, room,
                                                  const_cast<const std::uint8_t**>(m.soundFrame->extended_data),
                                                  m.soundFrame->nb_samples)
                                    : 0;
                av_frame_unref(m.soundFrame);
                sound.resize(size_t(std::max(made, 0)) * size_t(m.soundFormat.channels));
                if (!sound.empty()) return Result::Sound;
                // The resampler may keep its first input and give nothing yet, so the next sound
                // is tried instead of returning an empty result.
                continue;
            }
            if (r == AVERROR_EOF) m.audioDone = true;
            else if (r != AVERROR(EAGAIN)) {
                avcodec_free_context(&m.audio);
                m.audioDone = true;
            }
        }
        // Damage is reported only here, after the intact pictures before it have been delivered.
        if (m.videoDone) return m.damaged ? Result::Error : Result::End;
        if (m.readDone) {
            // Flushed and drained, yet the decoder did not say it is done: nothing more will come.
            if (m.videoFlushing) m.videoDone = true;
            continue;
        }
        bool error = false;
        m.Feed(problem, error);
        if (error) return Result::Error;
        // The reason is noted when reading fails, although the Error result may follow several
        // pictures later.
        if (m.damaged && problem.empty()) problem = "the data ends before the clip does";
    }
}

// Writes HeldWidth times HeldHeight pixels, which the caller must provide. The size stays the
// same, so only the pixel format and the colours are converted. Returns false when nothing is
// held.
bool ClipReader::ConvertHeld(Color32* pixels) {
    Impl& m = *impl;
    AVFrame* f = m.held;
    if (!pixels || !f || !f->data[0] || f->width <= 0 || f->height <= 0) return false;
    // Reuses the scaler while size and format stay the same. Otherwise the old one is freed and
    // another returned, so the result must be stored back.
    m.scaler = sws_getCachedContext(m.scaler, f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.scaler) {
        problem = "pictures in a form that cannot be converted";
        return false;
    }
    // The picture's own colour matrix and range; BT.601 when it names none.
    const int space = f->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    const int* coefficients = sws_getCoefficients(space);
    int* inv = nullptr;
    int* table = nullptr;
    int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
    // The current settings are read first so that only the source matrix and the two ranges
    // change. The output uses the full range, 0 to 255. If the scaler does not offer these
    // settings, its defaults remain.
    if (sws_getColorspaceDetails(m.scaler, &inv, &srcRange, &table, &dstRange, &brightness, &contrast, &saturation) >= 0)
        sws_setColorspaceDetails(m.scaler, coefficients, f->color_range == AVCOL_RANGE_JPEG ? 1 : 0, table, 1,
                                 brightness, contrast, saturation);
    // Rows go bottom first, as textures keep them: the last row's address with a negative stride.
    std::uint8_t* out[4] = {reinterpret_cast<std::uint8_t*>(pixels + size_t(f->height - 1) * size_t(f->width)),
                            nullptr, nullptr, nullptr};
    // For a picture 4 wide and 3 high, writing starts at pixel 8 and steps back 16 bytes a row,
    // filling the rows at 8, 4 and 0.
    int stride[4] = {-f->width * 4, 0, 0, 0};
    int rows = sws_scale(m.scaler, f->data, f->linesize, 0, f->height, out, stride);
    if (rows != f->height) {
        problem = "a picture could not be converted";
        return false;
    }
    return true;
}

// Brings the reader back to the first picture, either way with no picture held. It returns false,
// with the reason in problem, only when seeking and opening again both fail.
bool ClipReader::Rewind() {
    Impl& m = *impl;
    bool sought = m.format && m.videoIndex >= 0 &&
                  av_seek_frame(m.format, m.videoIndex, m.format->streams[m.videoIndex]->start_time == AV_NOPTS_VALUE
                                                            ? 0
                                                            : m.format->streams[m.videoIndex]->start_time,
                                AVSEEK_FLAG_BACKWARD) >= 0;
    if (sought) {
        // A decoder that was told the data had ended refuses packets until it is flushed, so
        // playing again depends on this.
        avcodec_flush_buffers(m.video);
        if (m.audio) {
            avcodec_flush_buffers(m.audio);
            swr_init(m.resampler); // drops what it still held from the end
        }
        m.damaged = false;
        av_frame_unref(m.held);
        m.ResetFlags();
        return true;
    }
    // A file without an index to seek by is opened again from its first byte.
    std::string reason;
    if (m.OpenContainer(reason)) return true;
    problem = reason;
    return false;
}

// Reads the whole clip but decodes only its first picture. Each early return leaves a reason in
// problem, along with the facts found up to then.
ClipFacts ClipReader::Inspect(const Bytes& bytes) {
    QuietLibraries();
    ClipFacts facts;
    if (!bytes || bytes->empty()) {
        facts.problem = "is empty";
        return facts;
    }
    std::unique_ptr<ClipReader> reader(new ClipReader());
    Impl& m = *reader->impl;
    m.bytes = bytes;
    std::string problem;
    const bool opened = m.OpenContainer(problem);
    // A clip refused for its streams still ends after the length its container claims.
    facts.length = m.claimed;
    if (!opened) {
        facts.problem = problem;
        return facts;
    }
    const AVCodecParameters* par = m.format->streams[m.videoIndex]->codecpar;
    facts.width = par->width;
    facts.height = par->height;
    // Looks only for the presence of a sound track; its decoder is not tried.
    for (unsigned i = 0; i < m.format->nb_streams; ++i)
        if (m.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) facts.sound = true;
    double claimed = m.claimed;
    // Some containers give no overall length, but the picture stream may have its own.
    if (claimed <= 0) {
        AVStream* stream = m.format->streams[m.videoIndex];
        if (stream->duration > 0) claimed = Seconds(stream->duration, stream->time_base);
        if (!std::isfinite(claimed) || claimed < 0 || claimed > kMaxLength) claimed = 0;
    }
    facts.length = claimed;

    // The first picture must decode; the rest of the file is only walked through.
    Result first = Result::Sound;
    for (int packets = 0; first == Result::Sound && packets < kMaxPacketsForFirstPicture; ++packets)
        first = reader->Next();
    if (first != Result::Picture) {
        // Next may also reach the end without any picture, and then it leaves no reason of its
        // own.
        facts.problem = first == Result::Error && !reader->problem.empty() ? reader->problem : "has no picture that decodes";
        return facts;
    }
    // The rest is only read through, not decoded.
    while (!m.readDone && m.ReadPacket()) av_packet_unref(m.packet);
    // With no claim to go by, the length is how far the packets reach.
    if (claimed <= 0) facts.length = m.packetsEnd;
    // A file cut short ends well before the length it claims, or fails to read at its end.
    const double tolerance = std::max(0.05, 2 * m.frameSeconds);
    if (m.damaged || (claimed > 0 && m.packetsEnd + tolerance < claimed)) {
        char text[160];
        if (claimed > 0)
            std::snprintf(text, sizeof text, "is cut off or damaged: its data ends at %.2f s of the %.2f s it claims",
                          m.packetsEnd, claimed);
        else
            std::snprintf(text, sizeof text, "is cut off or damaged");
        facts.problem = text;
        return facts;
    }
    // Possible when neither the container, the stream nor the packets carry usable times.
    if (facts.length <= 0) {
        facts.problem = "has no length";
        return facts;
    }
    // Set only after every check has passed.
    facts.readable = true;
    return facts;
}

} // namespace engine::video
