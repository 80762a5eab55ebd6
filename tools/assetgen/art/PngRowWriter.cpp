/*
 * Streams a picture to a PNG file one row at a time, so the whole image never has to be in memory
 * here. The constructor opens the file and writes the header; after that the caller passes exactly
 * `height` rows to writeRow and then calls finish. A row that fails is only remembered, and finish
 * is what throws. The destructor just releases the handles and does not complete the file.
 */
#include "art/PngRowWriter.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

// libpng reports errors by jumping back to the caller's setjmp; nothing is printed.
void ignoreWarning(png_structp, png_const_charp) {}

// Cairo stores colours multiplied by alpha while PNG wants them straight, so each channel is
// divided back, with alpha / 2 added to round to nearest. A stored 64 at alpha 128 gives (16320 +
// 64) / 128 = 128.
void toStraightRgba(const std::uint32_t* pixels, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t p = pixels[x];
        const unsigned alpha = p >> 24;
        // Nothing can be divided by zero alpha, so such pixels become all zeros.
        if (alpha == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        out[0] = static_cast<unsigned char>((((p >> 16) & 0xff) * 255 + alpha / 2) / alpha);
        out[1] = static_cast<unsigned char>((((p >> 8) & 0xff) * 255 + alpha / 2) / alpha);
        out[2] = static_cast<unsigned char>(((p & 0xff) * 255 + alpha / 2) / alpha);
        out[3] = static_cast<unsigned char>(alpha);
    }
}

void toRgb(const std::uint32_t* pixels, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x, out += 3) {
        const std::uint32_t p = pixels[x];
        out[0] = static_cast<unsigned char>(p >> 16);
        out[1] = static_cast<unsigned char>(p >> 8);
        out[2] = static_cast<unsigned char>(p);
    }
}

} // namespace

PngRowWriter::PngRowWriter(const std::filesystem::path& file, int width, int height, bool opaque,
                           std::optional<ShownSize> shown)
    : path_(file), width_(width), rowsLeft_(height), opaque_(opaque), shown_(shown),
      row_(static_cast<std::size_t>(width) * (opaque ? 3 : 4)) {
    file_ = std::fopen(file.c_str(), "wb");
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!file_ || !info_ || !start()) {
        // A constructor that throws never reaches the destructor, so the handles are released by
        // hand first.
        release();
        fail();
    }
}

PngRowWriter::~PngRowWriter() {
    release();
}

void PngRowWriter::release() {
    if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    if (file_) std::fclose(file_);
    png_ = nullptr;
    info_ = nullptr;
    file_ = nullptr;
}

bool PngRowWriter::start() {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_init_io(png_, file_);
    // rowsLeft_ still holds the full height here, as no row has been written yet.
    png_set_IHDR(png_, info_, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(rowsLeft_), 8,
                 opaque_ ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_16 white{};
    white.gray = white.red = white.green = white.blue = 0xff;
    png_set_bKGD(png_, info_, &white);
    // libpng copies the text before this function returns.
    std::string keyword = "Display size";
    std::string size = shown_ ? std::to_string(shown_->width) + "x" + std::to_string(shown_->height) : "";
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = keyword.data();
    text.text = size.data();
    text.text_length = size.size();
    if (shown_) png_set_text(png_, info_, &text, 1);
    png_write_info(png_, info_);
    return true;
}

void PngRowWriter::writeRow(const std::uint32_t* pixels) {
    if (failed_ || rowsLeft_ == 0) {
        // A row beyond the declared height counts as a failure too, so finish reports it.
        failed_ = true;
        return;
    }
    if (opaque_)
        toRgb(pixels, width_, row_.data());
    else
        toStraightRgba(pixels, width_, row_.data());
    // A jump target is valid only while the function that set it is running, so every method that
    // calls into libpng to write sets its own.
    if (setjmp(png_jmpbuf(png_))) {
        failed_ = true;
        return;
    }
    png_write_row(png_, row_.data());
    --rowsLeft_;
}

void PngRowWriter::finish() {
    if (finished_) return;
    finished_ = true;
    if (failed_ || rowsLeft_ != 0) fail();
    if (setjmp(png_jmpbuf(png_))) fail();
    png_write_end(png_, info_);
    // Buffered bytes may meet a full disk only when flushed, so that happens here, where it can
    // still be reported.
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!flushed) fail();
}

void PngRowWriter::fail() const {
    throw std::runtime_error("cannot write " + path_.string());
}

} // namespace assetgen
