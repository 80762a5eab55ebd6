#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace assetgen {

// One cairo image surface with its drawing context. Opaque canvases are written as RGB PNGs.
class Canvas {
public:
    enum class Alpha { Transparent, Opaque };

    Canvas(int width, int height, Alpha alpha = Alpha::Transparent);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Pixel rows as cairo keeps them (premultiplied ARGB, native endian), after flushing.
    const std::uint8_t* pixels() const;
    int stride() const;
    // Row y of pixels(), as 32-bit pixels.
    const std::uint32_t* row(int y) const;
    // True when every pixel is fully opaque (always for an opaque canvas): written as RGB then.
    bool opaque() const;

    void writePng(const std::filesystem::path& file) const;

private:
    void release();

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace assetgen
