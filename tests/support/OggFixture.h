#pragma once

// Writes small Ogg Vorbis files for the sound tests and benchmarks: a sine tone of a given length,
// rate and channel count, encoded with libvorbisenc.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <vorbis/vorbisenc.h>

namespace flx::test {

struct Tone {
    double seconds = 1;
    int rate = 44100;
    int channels = 2;
    double frequency = 440;
    double amplitude = 0.5;
    float quality = 0.4f;
    double noise = 0; // amplitude of white noise mixed in (gives the encoder real work)
};

// The tone's sample of a channel at a frame (the right channel is a fifth above, so the two differ).
inline float toneSample(const Tone& tone, long frame, int channel) {
    const double f = tone.frequency * (channel == 0 ? 1.0 : 1.5);
    double value = tone.amplitude * std::sin(2 * M_PI * f * frame / tone.rate);
    if (tone.noise > 0) {
        // A hash of frame and channel: the same noise on every run.
        auto h = static_cast<unsigned long long>(frame) * 2 + static_cast<unsigned long long>(channel);
        h = (h ^ (h >> 31)) * 0x9e3779b97f4a7c15ULL;
        h = (h ^ (h >> 29)) * 0xbf58476d1ce4e5b9ULL;
        value += tone.noise * (static_cast<double>(h >> 11) / 9007199254740992.0 * 2 - 1);
    }
    return static_cast<float>(value);
}

inline long toneFrames(const Tone& tone) { return std::lround(tone.seconds * tone.rate); }

inline void writeOgg(const std::filesystem::path& file, const Tone& tone) {
    std::filesystem::create_directories(file.parent_path().empty() ? "." : file.parent_path());
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string());

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, tone.channels, tone.rate, tone.quality) != 0)
        throw std::runtime_error("vorbis encoder refused the settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_page page;
    ogg_packet packet;
    auto writePage = [&] {
        std::fwrite(page.header, 1, page.header_len, out);
        std::fwrite(page.body, 1, page.body_len, out);
    };
    {
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        while (ogg_stream_flush(&stream, &page)) writePage();
    }
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) writePage();
            }
        }
    };
    const long total = toneFrames(tone);
    constexpr long chunk = 4096;
    for (long at = 0; at < total; at += chunk) {
        const long n = std::min(chunk, total - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (int c = 0; c < tone.channels; ++c)
            for (long i = 0; i < n; ++i) buffer[c][i] = toneSample(tone, at + i, c);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) writePage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(out);
}

} // namespace flx::test
