#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/PackedImage.h"

namespace assetgen {

// Packs named frames into one PNG and writes the Sparrow XML beside it. Frames keep the order they
// were added in (the first one sets a sprite's hit box). Transparent borders are trimmed when asked
// (frameX/frameY/frameWidth/frameHeight keep the frame's full size) and frames with identical pixels
// share one region, so held frames cost nothing. Each frame is packed away as it is added and the
// sheet is written one shelf of regions at a time, so neither every frame nor the whole sheet is
// ever in memory at once.
//
// Frames drawn on canvases stored smaller than they are shown (Canvas's scale) make a sheet stored
// at that scale: the XML counts stored pixels, each frame's full size is its shown size times the
// scale (423.75 for 565 at three quarters), and the sheet is padded so that its shown size is whole.
// The scale must be a binary fraction (k / 2^n), so that the game gets every shown size back exactly.
class Atlas {
public:
    struct Frame {
        std::string name; // prefix + 4-digit counter
        int region = 0;   // index into regions
        int trimX = 0;    // where the stored pixels sit inside the full frame (stored pixels)
        int trimY = 0;
        int width = 0; // full frame size, as shown
        int height = 0;
    };
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // An animation drawn one frame at a time, so that only one full-size frame exists at once.
    struct FrameSource {
        std::size_t count = 0;
        std::function<Canvas(std::size_t index)> draw;
    };

    explicit Atlas(bool trim = true) : trim_(trim) {}

    // Appends the frames of one animation, named prefix0000, prefix0001, ...
    void addAnimation(const std::string& prefix, std::vector<Canvas> frames);
    // Same, drawing each frame as it is stored.
    void addAnimation(const std::string& prefix, const FrameSource& frames);
    // Same, with drawing i shown for holds[i] frames (all pointing at one region).
    void addAnimation(const std::string& prefix, std::vector<Canvas> drawings, const std::vector<int>& holds);
    void addAnimation(const std::string& prefix, const FrameSource& drawings, const std::vector<int>& holds);

    // Writes <dir>/<key>.png and <dir>/<key>.xml; key may hold a sub-folder ("pauseAlt/bfLol").
    void write(const std::filesystem::path& imagesDir, const std::string& key);

    // One row of frames per animation, labelled with its prefix.
    void writeContactSheet(const std::filesystem::path& file) const;

    const std::vector<Frame>& frames() const { return frames_; }
    // Stored pixels per shown pixel of every frame (1 until a frame is added).
    double scale() const { return scale_; }
    const std::vector<Region>& regions() const { return regions_; }
    std::string xml(const std::string& imageName) const;

private:
    struct Animation {
        std::string prefix;
        std::size_t first, count;
    };
    // One row of the sheet: the regions whose top edge is at y, none taller than height.
    struct Shelf {
        int y = 0, height = 0;
        std::vector<std::size_t> regions;
    };

    void addDrawing(const Canvas& drawing, int holds, const std::string& prefix, std::size_t first);
    int store(const Canvas& frame, int& trimX, int& trimY);
    void pack();
    // Rounds the sheet up so that it is a whole number of shown pixels at the scale.
    void padToWholeShownSize();
    void writeSheet(const std::filesystem::path& png) const;

    bool trim_;
    std::vector<Frame> frames_;
    std::vector<Animation> animations_;
    std::vector<PackedImage> stored_;
    std::vector<Region> regions_;
    std::vector<Shelf> shelves_;
    int sheetWidth_ = 0;
    int sheetHeight_ = 0;
    double scale_ = 1;
};

} // namespace assetgen
