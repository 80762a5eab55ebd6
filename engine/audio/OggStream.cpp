/*
 * Decodes Vorbis audio through libvorbisfile into a small window of stereo source frames and
 * serves reads from it. open() and openMemory() differ only in where the bytes come from and meet
 * in finishOpen(), which sets the lengths and empties the window. read() then copies frames
 * directly when the rates match or interpolates between neighbours when they differ; both ways
 * move the window with seekSource() and fillWindow(). position_ counts output frames while
 * windowStart_ counts source frames, so the two must not be mixed without converting.
 */
#include "engine/audio/OggStream.h"

#include <algorithm>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace flx {

namespace {

// Source frames decoded per call; the window keeps room for one block and the frames kept over.
constexpr int decodeBlock = 1024;
// Ample room: fillWindow() drops frames already passed, so at most one old frame is left when it
// decodes the next block.
constexpr std::size_t windowCapacity = 4 * decodeBlock;

const char* vorbisError(int code) {
    switch (code) {
    case OV_EREAD: return "read error";
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EFAULT: return "decoder fault";
    default: return "cannot be opened";
    }
}

// Channel of the right side in Vorbis channel order: 3, 5 and more channels put the centre second.
int rightChannel(int channels) {
    if (channels == 1) return 0;
    if (channels == 3 || channels >= 5) return 2;
    return 1;
}

// Follows fread: only whole items are copied and their number is returned. With 10 bytes left,
// size 4 and count 5, it copies 8 bytes and returns 2.
std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto& file = *static_cast<OggStream::MemoryFile*>(source);
    const std::size_t left = file.bytes->size() - file.cursor;
    const std::size_t n = size == 0 ? 0 : std::min(count, left / size);
    // An empty file holds no buffer to copy from.
    if (n > 0) std::memcpy(out, file.bytes->data() + file.cursor, n * size);
    file.cursor += n * size;
    return n;
}

// Follows fseek: a target outside the bytes returns -1 and leaves the cursor alone. The position
// just past the last byte is valid, as the library seeks there to learn the file's size.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& file = *static_cast<OggStream::MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file.bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file.cursor);
    else if (whence == SEEK_END) base = size;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    file.cursor = static_cast<std::size_t>(to);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<OggStream::MemoryFile*>(source)->cursor); }

} // namespace

OggStream::OggStream() = default;

OggStream::~OggStream() { close(); }

bool OggStream::open(const std::string& path, int outputRate, std::string* error) {
    close();
    // The decoder structure is allocated once and reused by later opens.
    if (!file_) file_ = std::make_unique<OggVorbis_File>();
    return finishOpen(ov_fopen(path.c_str(), file_.get()), outputRate, error);
}

bool OggStream::openMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int outputRate,
                           std::string* error) {
    close();
    if (!bytes) {
        if (error) *error = "no bytes";
        return false;
    }
    if (!file_) file_ = std::make_unique<OggVorbis_File>();
    // Must be filled before the open call, which already reads through the callbacks. The decoder
    // keeps the address of memory_, so this object has to stay where it is while open.
    memory_ = MemoryFile{std::move(bytes), 0};
    // There is no close callback: the bytes belong to memory_ and are released by resetting it.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    return finishOpen(ov_open_callbacks(&memory_, file_.get(), nullptr, 0, callbacks), outputRate, error);
}

bool OggStream::finishOpen(int result, int outputRate, std::string* error) {
    if (result != 0) {
        // No ov_clear here, since the library cleans up after a failed open itself; the branch
        // below has an opened decoder and must clear it.
        memory_ = {};
        if (error) *error = vorbisError(result);
        return false;
    }
    const vorbis_info* info = ov_info(file_.get(), -1);
    const ogg_int64_t total = ov_pcm_total(file_.get(), -1);
    if (!info || info->channels < 1 || info->rate < 1 || total < 0 || outputRate < 1) {
        ov_clear(file_.get());
        memory_ = {};
        if (error) *error = "not a seekable Ogg Vorbis file";
        return false;
    }
    open_ = true;
    sourceRate_ = static_cast<int>(info->rate);
    sourceChannels_ = info->channels;
    sourceFrames_ = total;
    outputRate_ = outputRate;
    // Rounded up so that the last partial frame counts: 1000 frames at 44100 Hz become 1088.4,
    // hence 1089, at 48000 Hz.
    frames_ = (sourceFrames_ * outputRate_ + sourceRate_ - 1) / sourceRate_;
    window_.assign(windowCapacity * 2, 0.0f);
    windowFrames_ = 0;
    windowStart_ = 0;
    position_ = 0;
    sourceEnded_ = false;
    return true;
}

void OggStream::close() {
    // Does nothing on a stream that is not open, so open() and the destructor can call it freely.
    if (!open_) return;
    ov_clear(file_.get());
    memory_ = {};
    open_ = false;
    sourceFrames_ = frames_ = position_ = 0;
}

double OggStream::lengthMs() const {
    // The rate is 0 before the first successful open, which would otherwise divide by zero.
    return sourceRate_ > 0 ? static_cast<double>(sourceFrames_) * 1000.0 / sourceRate_ : 0.0;
}

void OggStream::seek(std::int64_t frame) {
    if (!open_) return;
    position_ = std::clamp<std::int64_t>(frame, 0, frames_);
    // Rounds down to the source frame at or before the target: going from 44100 to 48000 Hz,
    // output frame 1000 lies at 918.75 and seeks to 918.
    seekSource(position_ * sourceRate_ / outputRate_);
}

void OggStream::seekSource(std::int64_t sourceFrame) {
    windowFrames_ = 0;
    windowStart_ = std::min(sourceFrame, sourceFrames_);
    // A failed seek is treated like the end of the file: decodeMore() stops and the reads give
    // silence.
    sourceEnded_ = ov_pcm_seek(file_.get(), windowStart_) != 0 || windowStart_ >= sourceFrames_;
}

bool OggStream::decodeMore() {
    if (sourceEnded_) return false;
    float** channels = nullptr;
    int section = 0;
    const int room = static_cast<int>(std::min<std::size_t>(decodeBlock, windowCapacity - windowFrames_));
    long got = 0;
    do {
        // OV_HOLE reports a gap in the data, after which decoding can go on, so the call is
        // repeated. Any other negative result ends the stream just as 0 does.
        got = ov_read_float(file_.get(), &channels, room, &section);
    } while (got == OV_HOLE);
    if (got <= 0) {
        sourceEnded_ = true;
        return false;
    }
    // Six channels give channels 0 and 2; mono gives channel 0 twice.
    const int right = rightChannel(sourceChannels_);
    float* dst = window_.data() + windowFrames_ * 2;
    for (long i = 0; i < got; ++i) {
        dst[2 * i] = channels[0][i];
        dst[2 * i + 1] = channels[right][i];
    }
    windowFrames_ += static_cast<std::size_t>(got);
    return true;
}

// Callers seek first if the frame lies before the window, so this only moves forward.
void OggStream::fillWindow(std::int64_t first) {
    for (;;) {
        // With 1024 frames from 0 and first = 1023, 1023 frames are dropped, the last one moves to
        // the front and the next block is added behind it.
        const std::int64_t drop = std::clamp<std::int64_t>(first - windowStart_, 0,
                                                           static_cast<std::int64_t>(windowFrames_));
        if (drop > 0) {
            std::memmove(window_.data(), window_.data() + drop * 2,
                         (windowFrames_ - static_cast<std::size_t>(drop)) * 2 * sizeof(float));
            windowFrames_ -= static_cast<std::size_t>(drop);
            windowStart_ += drop;
        }
        if (windowStart_ + static_cast<std::int64_t>(windowFrames_) >= first + 2 || !decodeMore()) return;
    }
}

int OggStream::read(float* out, int count) {
    if (!open_) return 0;
    // The count is limited by the announced length, so position_ does not pass frames_.
    const int n = static_cast<int>(std::clamp<std::int64_t>(frames_ - position_, 0, count));
    if (sourceRate_ == outputRate_) readDirect(out, n);
    else readResampled(out, n);
    return n;
}

void OggStream::readDirect(float* out, int count) {
    int done = 0;
    while (done < count) {
        if (position_ < windowStart_) seekSource(position_);
        if (position_ >= windowStart_ + static_cast<std::int64_t>(windowFrames_)) fillWindow(position_);
        const std::int64_t have = windowStart_ + static_cast<std::int64_t>(windowFrames_) - position_;
        const int n = static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(have, 0), count - done));
        // Reached only when fillWindow() could supply nothing for this position.
        if (n == 0) {
            // The file ended before its announced length: the rest is silence.
            std::fill(out + done * 2, out + count * 2, 0.0f);
            position_ += count - done;
            return;
        }
        std::memcpy(out + done * 2, &window_[static_cast<std::size_t>(position_ - windowStart_) * 2],
                    static_cast<std::size_t>(n) * 2 * sizeof(float));
        done += n;
        position_ += n;
    }
}

void OggStream::readResampled(float* out, int count) {
    // Output frame k sits at source position k * sourceRate / outputRate: an index and a remainder
    // stepped along without dividing per frame.
    const std::int64_t scaled = position_ * sourceRate_;
    // Computed afresh from position_ in each call, so consecutive reads join without drift. Going
    // from 44100 to 48000 Hz, position 1000 gives index 918 and remainder 36000, a fraction of
    // 0.75.
    std::int64_t index = scaled / outputRate_;
    std::int64_t remainder = scaled % outputRate_;
    const std::int64_t stepIndex = sourceRate_ / outputRate_;
    const std::int64_t stepRemainder = sourceRate_ % outputRate_;
    const float toFraction = 1.0f / static_cast<float>(outputRate_);
    for (int i = 0; i < count; ++i) {
        if (index < windowStart_) seekSource(index);
        // Interpolation also needs the following frame, so the window is refilled one frame before
        // it runs out.
        if (index + 1 >= windowStart_ + static_cast<std::int64_t>(windowFrames_)) fillWindow(index);
        const std::int64_t have = windowStart_ + static_cast<std::int64_t>(windowFrames_);
        if (index >= have) {
            out[2 * i] = out[2 * i + 1] = 0.0f; // past what the file holds
        } else {
            const float* a = &window_[static_cast<std::size_t>(index - windowStart_) * 2];
            // The last source frame has no successor and is blended with itself.
            const float* b = index + 1 < have ? a + 2 : a;
            const float frac = static_cast<float>(remainder) * toFraction;
            out[2 * i] = a[0] + (b[0] - a[0]) * frac;
            out[2 * i + 1] = a[1] + (b[1] - a[1]) * frac;
        }
        index += stepIndex;
        remainder += stepRemainder;
        // Both parts were below outputRate_, so one subtraction is enough: 36000 + 44100 = 80100
        // becomes 32100 and the index moves on by one.
        if (remainder >= outputRate_) {
            remainder -= outputRate_;
            ++index;
        }
    }
    position_ += count;
}

} // namespace flx
