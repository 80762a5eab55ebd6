#pragma once

#include <vorbis/vorbisenc.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace assetgen {

// Encodes interleaved float samples as an Ogg Vorbis file, fed block by block. The stream serial
// number comes from the file's name, so the bytes are the same on every run; samples reach the
// encoder in 4096-frame chunks whatever the size of the blocks written.
class OggVorbisWriter {
public:
    OggVorbisWriter(const std::filesystem::path& file, int channels, int sampleRate, float quality);
    ~OggVorbisWriter();
    OggVorbisWriter(const OggVorbisWriter&) = delete;
    OggVorbisWriter& operator=(const OggVorbisWriter&) = delete;

    void write(const float* interleaved, std::size_t frames);
    // Ends the stream and checks that every byte reached the file.
    void close();

private:
    void encodePending();
    void drain();

    std::filesystem::path file_;
    std::ofstream out_;
    int channels_;
    std::vector<float> pending_;
    bool closed_ = false;
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

// Stable 32-bit hash of a name (FNV-1a), used for stream serials and per-piece seeds.
unsigned hashName(const std::string& name);

}  // namespace assetgen
