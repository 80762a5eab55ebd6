/*
 * Packs a rectangle of canvas pixels into one zlib stream, row by row, and unpacks it into rows of
 * any spacing. The constructor does all the packing and settles the opacity flag and the hash as
 * it goes, so the other methods only read the finished object.
 */
#include "art/PackedImage.h"

#include <zlib.h>

#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "art/Canvas.h"

namespace assetgen {
namespace {

// Speed over size: the bytes live only until the sheet is written.
constexpr int kLevel = Z_BEST_SPEED;

} // namespace

PackedImage::PackedImage(const Canvas& canvas, int x, int y, int width, int height)
    : width_(width), height_(height) {
    // Cairo leaves the top byte of an RGB24 pixel undefined. Unless it is forced to 0xff, equal
    // pictures could pack to different bytes and opaque_ could come out false.
    const bool opaqueCanvas = cairo_image_surface_get_format(canvas.surface()) == CAIRO_FORMAT_RGB24;
    z_stream z{};
    if (deflateInit(&z, kLevel) != Z_OK) throw std::runtime_error("cannot pack a frame");
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    std::vector<unsigned char> out(1 << 16);
    for (int r = 0; r < height; ++r) {
        const std::uint32_t* source = canvas.row(y + r) + x;
        for (int i = 0; i < width; ++i) {
            row[i] = opaqueCanvas ? source[i] | 0xff000000u : source[i];
            opaque_ = opaque_ && (row[i] >> 24) == 0xff;
        }
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = static_cast<uInt>(row.size() * sizeof(std::uint32_t));
        const int flush = r + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means deflate may hold more, so it runs again until some room is
        // left. Before the last row zlib may keep input back and append nothing; Z_FINISH drains
        // it.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            bytes_.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    hash_ = std::hash<std::string_view>{}(bytes_) ^ (static_cast<std::size_t>(width) << 32) ^
            static_cast<std::size_t>(height);
}

bool PackedImage::operator==(const PackedImage& other) const {
    // The cheap fields rule out most pairs; the bytes still decide, since different pixels can
    // share a hash.
    return width_ == other.width_ && height_ == other.height_ && hash_ == other.hash_ &&
           bytes_ == other.bytes_;
}

void PackedImage::unpackInto(std::uint32_t* target, std::size_t rowPixels) const {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("cannot unpack a frame");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes_.data()));
    z.avail_in = static_cast<uInt>(bytes_.size());
    int r = 0;
    for (; r < height_; ++r) {
        // The output window is exactly one row, so padding in the target stays untouched: with
        // width 3 and rowPixels 4, rows start at pixels 0, 4 and 8. A window left partly empty
        // means the stream ended early.
        z.next_out = reinterpret_cast<Bytef*>(target + static_cast<std::size_t>(r) * rowPixels);
        z.avail_out = static_cast<uInt>(width_ * sizeof(std::uint32_t));
        const int status = inflate(&z, Z_SYNC_FLUSH);
        if (z.avail_out != 0 || (status != Z_OK && status != Z_STREAM_END)) break;
    }
    inflateEnd(&z);
    if (r != height_) throw std::runtime_error("cannot unpack a frame");
}

Canvas PackedImage::toCanvas() const {
    Canvas canvas(width_, height_);
    cairo_surface_flush(canvas.surface());
    unpackInto(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(canvas.surface())),
               static_cast<std::size_t>(canvas.stride()) / sizeof(std::uint32_t));
    cairo_surface_mark_dirty(canvas.surface());
    return canvas;
}

} // namespace assetgen
