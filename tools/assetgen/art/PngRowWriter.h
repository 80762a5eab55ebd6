#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

struct png_struct_def;
struct png_info_def;

namespace assetgen {

// Writes a PNG one pixel row at a time, from rows laid out as cairo keeps them (premultiplied ARGB,
// native endian), so that a large sheet never has to exist whole in memory. The bytes are the ones
// cairo's own writer makes for the same pixels: 8-bit RGBA with straight alpha, or RGB when the
// picture is opaque, and a white background colour. A picture stored with fewer pixels than the game
// shows it with also names its shown size, in a text chunk ("Display size", "<width>x<height>").
class PngRowWriter {
public:
    struct ShownSize {
        int width = 0, height = 0;
    };

    PngRowWriter(const std::filesystem::path& file, int width, int height, bool opaque,
                 std::optional<ShownSize> shown = std::nullopt);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    // `pixels` holds `width` pixels; rows come top to bottom.
    void writeRow(const std::uint32_t* pixels);
    // Ends the file; throws if any step failed or fewer rows than `height` were written.
    void finish();

private:
    bool start();
    void release();
    [[noreturn]] void fail() const;

    std::filesystem::path path_;
    int width_;
    int rowsLeft_;
    bool opaque_;
    std::optional<ShownSize> shown_;
    bool failed_ = false;
    bool finished_ = false;
    std::FILE* file_ = nullptr;
    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    std::vector<unsigned char> row_;
};

} // namespace assetgen
