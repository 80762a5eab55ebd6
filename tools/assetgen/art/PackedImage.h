#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace assetgen {

class Canvas;

// A rectangle of a canvas's pixels kept deflated: an atlas holds every frame it stores this way
// until the sheet is written, at a fraction of the size of the pixels themselves. Two packed images
// hold the same pixels exactly when their sizes and packed bytes are equal.
class PackedImage {
public:
    // Packs the width x height pixels of `canvas` whose top-left corner is (x, y). The pixels of an
    // opaque canvas are stored with full alpha.
    PackedImage(const Canvas& canvas, int x, int y, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // True when every pixel is fully opaque.
    bool opaque() const { return opaque_; }
    std::size_t hash() const { return hash_; }
    bool operator==(const PackedImage& other) const;

    // Unpacks the pixels into rows `rowPixels` pixels apart, the first row at `target`.
    void unpackInto(std::uint32_t* target, std::size_t rowPixels) const;
    Canvas toCanvas() const;

private:
    int width_;
    int height_;
    bool opaque_ = true;
    std::string bytes_;
    std::size_t hash_ = 0;
};

} // namespace assetgen
