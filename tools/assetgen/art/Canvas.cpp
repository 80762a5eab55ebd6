/*
 * Owns a cairo surface and its context as one move-only value and hands the finished pixels to the
 * PNG writer. The scaled constructor delegates to the plain one with the stored size, then scales
 * the context so that drawing code keeps using shown coordinates. Reading runs from pixels()
 * through row() to opaque() and writePng(). A moved-from canvas holds null handles, so it can be
 * destroyed or assigned to but not read.
 */
#include "art/Canvas.h"

#include "art/PngRowWriter.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace assetgen {
namespace {

// Stored pixels for a shown side: rounded up, so that nothing drawn is cut off.
int storedSide(int shown, double scale) {
    // The small allowance keeps rounding error from adding a pixel: 565 * 0.75 = 423.75 gives 424,
    // while 300.0000000001 stays 300.
    return static_cast<int>(std::ceil(shown * scale - 1e-9));
}

bool whole(double pixels) { return std::fabs(pixels - std::round(pixels)) < 1e-9; }

} // namespace

Canvas::Canvas(int width, int height, double scale, Alpha alpha)
    : Canvas(storedSide(width, scale), storedSide(height, scale), alpha) {
    if (!(scale > 0 && scale <= 1)) throw std::invalid_argument("a canvas is stored at a scale in (0, 1]");
    shownWidth_ = width;
    shownHeight_ = height;
    scale_ = scale;
    cairo_scale(cr_, scale, scale);
}

Canvas::Canvas(int width, int height, Alpha alpha)
    : width_(width), height_(height), shownWidth_(width), shownHeight_(height) {
    const cairo_format_t format = alpha == Alpha::Opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    surface_ = cairo_image_surface_create(format, width, height);
    cr_ = cairo_create(surface_);
    // cairo_create on a failed surface returns a context that carries the error, so this one check
    // covers both calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a canvas");
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    release();
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), shownWidth_(other.shownWidth_),
      shownHeight_(other.shownHeight_), scale_(other.scale_), surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        // Frees the old handles before taking the new ones; without the self-check above, this
        // would destroy the very surface being assigned.
        release();
        width_ = other.width_;
        height_ = other.height_;
        shownWidth_ = other.shownWidth_;
        shownHeight_ = other.shownHeight_;
        scale_ = other.scale_;
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
    }
    return *this;
}

void Canvas::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

const std::uint8_t* Canvas::pixels() const {
    // Drawing that cairo still holds back reaches the pixel memory here.
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int Canvas::stride() const {
    return cairo_image_surface_get_stride(surface_);
}

const std::uint32_t* Canvas::row(int y) const {
    // The stride counts bytes, so the offset is applied before the cast to 32-bit pixels.
    return reinterpret_cast<const std::uint32_t*>(pixels() + static_cast<std::ptrdiff_t>(y) * stride());
}

bool Canvas::opaque() const {
    // RGB24 leaves the top byte undefined, so the alpha scan below would be meaningless for it.
    if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24) return true;
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* pixels = row(y);
        for (int x = 0; x < width_; ++x)
            if ((pixels[x] >> 24) != 0xff) return false;
    }
    return true;
}

void Canvas::writePng(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    std::optional<PngRowWriter::ShownSize> shown;
    if (scale_ != 1) {
        // At scale 0.75 a side of 564 passes (423 pixels), but 565 (423.75) throws before the PNG
        // writer is created.
        if (!whole(shownWidth_ * scale_) || !whole(shownHeight_ * scale_))
            throw std::invalid_argument("a picture shown at " + std::to_string(shownWidth_) + " x " +
                                        std::to_string(shownHeight_) + " is not whole pixels at scale " +
                                        std::to_string(scale_) + ": " + file.string());
        shown = PngRowWriter::ShownSize{shownWidth_, shownHeight_};
    }
    PngRowWriter png(file, width_, height_, opaque(), shown);
    for (int y = 0; y < height_; ++y)
        png.writeRow(row(y));
    png.finish();
}

} // namespace assetgen
