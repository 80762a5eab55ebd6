#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;

namespace flx {

// An Ogg Vorbis file decoded while it plays: read() hands out interleaved stereo float frames at the
// output rate, decoding only as far as asked. The file is read from disk as it plays, or from its
// bytes held in memory. Mono is spread to both sides, more channels are folded
// to their front pair, another source rate is resampled linearly. Positions and lengths are counted
// in output frames.
class OggStream {
public:
    OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;
    ~OggStream();

    // Opens the file for reading at the given output rate; false (with the reason in `error`) when
    // it cannot be read as Ogg Vorbis.
    bool open(const std::string& path, int outputRate, std::string* error = nullptr);
    // Same over the whole file's bytes, which the stream shares while it is open.
    bool openMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int outputRate,
                    std::string* error = nullptr);
    void close();
    bool isOpen() const { return open_; }

    int sourceRate() const { return sourceRate_; }
    int sourceChannels() const { return sourceChannels_; }
    std::int64_t sourceFrames() const { return sourceFrames_; }
    int outputRate() const { return outputRate_; }
    // Length of the whole stream at the output rate.
    std::int64_t frames() const { return frames_; }
    double lengthMs() const;

    // Output frame the next read starts at.
    std::int64_t position() const { return position_; }
    // Moves to an output frame (clamped into the stream).
    void seek(std::int64_t frame);
    // Writes up to `count` frames (2 floats each) and returns how many; fewer only at the end.
    int read(float* out, int count);

    // The file's bytes and how far they have been read, for a stream opened from memory.
    struct MemoryFile {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        std::size_t cursor = 0;
    };

private:
    // What open and openMemory share once the decoder has opened (result 0) or refused the file.
    bool finishOpen(int result, int outputRate, std::string* error);
    // Makes the window hold source frames first..first+1 (as far as the file has them).
    void fillWindow(std::int64_t first);
    // Decodes one block of source frames onto the end of the window; false at the end of the file.
    bool decodeMore();
    void seekSource(std::int64_t sourceFrame);
    void readDirect(float* out, int count);
    void readResampled(float* out, int count);

    std::unique_ptr<OggVorbis_File> file_;
    MemoryFile memory_;
    bool open_ = false;
    int sourceRate_ = 0;
    int sourceChannels_ = 0;
    int outputRate_ = 0;
    std::int64_t sourceFrames_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t position_ = 0;

    // Decoded source frames (stereo) beginning at source frame windowStart_.
    std::vector<float> window_;
    std::size_t windowFrames_ = 0;
    std::int64_t windowStart_ = 0;
    bool sourceEnded_ = false;
};

} // namespace flx
