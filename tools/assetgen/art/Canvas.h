#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace assetgen {

// One cairo image surface with its drawing context. Opaque canvases are written as RGB PNGs.
//
// A canvas may hold fewer pixels than the picture is shown with in the game: drawn in the shown
// size's coordinates (the context is scaled), it stores `scale` pixels per shown pixel, rounded up
// to whole pixels, and its PNG names the shown size.
class Canvas {
public:
    enum class Alpha { Transparent, Opaque };

    Canvas(int width, int height, Alpha alpha = Alpha::Transparent);
    // A picture shown at width x height, stored at `scale` of that (0 < scale <= 1).
    Canvas(int width, int height, double scale, Alpha alpha = Alpha::Transparent);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Stored pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size the game shows the picture at, and stored pixels per shown pixel.
    int shownWidth() const { return shownWidth_; }
    int shownHeight() const { return shownHeight_; }
    double scale() const { return scale_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Pixel rows as cairo keeps them (premultiplied ARGB, native endian), after flushing.
    const std::uint8_t* pixels() const;
    int stride() const;
    // Row y of pixels(), as 32-bit pixels.
    const std::uint32_t* row(int y) const;
    // True when every pixel is fully opaque (always for an opaque canvas): written as RGB then.
    bool opaque() const;

    // A scaled picture must come out at whole pixels (shown size x scale), so that the game maps its
    // pixels onto the shown size exactly; throws otherwise.
    void writePng(const std::filesystem::path& file) const;

private:
    void release();

    int width_ = 0;
    int height_ = 0;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    double scale_ = 1;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace assetgen
