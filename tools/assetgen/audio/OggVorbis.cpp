/*
 * Streams float samples through libvorbis into Ogg pages on disk. The constructor opens the file
 * and writes the header pages, write() gathers samples into full chunks, and each chunk is handed
 * to the encoder, whose finished packets are drained into pages. close() must be called to encode
 * the remainder and end the stream, because the destructor just frees the encoder's state.
 */
#include "OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace assetgen {

unsigned hashName(const std::string& name) {
    unsigned h = 2166136261u;
    // The unsigned type keeps bytes above 127 from being sign-extended, which would change the
    // hash between platforms.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

namespace {

constexpr std::size_t chunkFrames = 4096;

void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

OggVorbisWriter::OggVorbisWriter(const std::filesystem::path& file, int channels, int sampleRate, float quality)
    : file_(file), channels_(channels) {
    std::filesystem::create_directories(file.parent_path());
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot write " + file.string());

    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, channels, sampleRate, quality) != 0) {
        // The destructor does not run when a constructor throws, so info_ has to be released here.
        vorbis_info_clear(&info_);
        throw std::runtime_error("vorbis encoder refused its settings for " + file.string());
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    // The parent folder's name is hashed as well, so files of the same name in different folders
    // normally get different serials. The mask keeps the value non-negative as an int.
    ogg_stream_init(&stream_, static_cast<int>(hashName(file.filename().string() + file.parent_path().filename().string()) & 0x7FFFFFFF));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &headerComment);
    ogg_stream_packetin(&stream_, &headerCode);
    // Flushing forces the three headers out even on a part-filled page, so audio starts on a new
    // page as Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page)) writePage(out_, page);
    pending_.reserve(chunkFrames * channels);
}

OggVorbisWriter::~OggVorbisWriter() {
    // Released in reverse order of setup, since the block depends on dsp_ and dsp_ on info_.
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
}

void OggVorbisWriter::write(const float* interleaved, std::size_t frames) {
    const std::size_t chunkSamples = chunkFrames * channels_;
    // Samples short of a full chunk, 8192 floats in stereo, wait in pending_ for the next call or
    // for close().
    for (std::size_t i = 0; i < frames * channels_; ++i) {
        pending_.push_back(interleaved[i]);
        if (pending_.size() == chunkSamples) encodePending();
    }
}

void OggVorbisWriter::close() {
    if (closed_) return;
    closed_ = true;
    if (!pending_.empty()) encodePending();
    // A count of 0 tells the encoder that the input has ended; draining then yields the last
    // packets.
    vorbis_analysis_wrote(&dsp_, 0);
    drain();
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page)) writePage(out_, page);
    out_.close();
    // Stream errors persist, so this one check also catches a page write that failed earlier.
    if (!out_) throw std::runtime_error("failed while writing " + file_.string());
}

// Splits the interleaved samples into one array per channel, as libvorbis expects. pending_ must
// not be empty, because a count of 0 would end the stream; both callers ensure this.
void OggVorbisWriter::encodePending() {
    const int count = static_cast<int>(pending_.size() / channels_);
    float** buffer = vorbis_analysis_buffer(&dsp_, count);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < channels_; ++c) buffer[c][i] = pending_[static_cast<std::size_t>(i) * channels_ + c];
    vorbis_analysis_wrote(&dsp_, count);
    drain();
    pending_.clear();
}

// Feeds every finished packet of the encoder into the stream and writes the pages it completes.
void OggVorbisWriter::drain() {
    ogg_packet packet;
    ogg_page page;
    // The encoder may hold samples back until it has enough for a block, so one chunk can yield no
    // packet or several.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
        vorbis_analysis(&block_, nullptr);
        vorbis_bitrate_addblock(&block_);
        while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
            ogg_stream_packetin(&stream_, &packet);
            while (ogg_stream_pageout(&stream_, &page)) writePage(out_, page);
        }
    }
}

}  // namespace assetgen
