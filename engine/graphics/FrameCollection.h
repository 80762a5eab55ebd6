#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Frame.h"

namespace flx {

class Graphic;

// The frames of one image: a Sparrow atlas, a packer text list, fixed-size cells or the whole image.
// Frames are in the pixels the game sees (the graphic's width() x height()): the numbers of an atlas
// or packer list name stored pixels, and are scaled up to those for a picture stored smaller than
// it is shown; cells and whole images are cut from the shown size.
class FrameCollection {
public:
    explicit FrameCollection(std::shared_ptr<Graphic> graphic);

    // Sparrow XML (<TextureAtlas><SubTexture name x y width height [frameX frameY frameWidth
    // frameHeight] [rotated]/>). nullptr when the graphic is missing or the XML cannot be read.
    // Loading the same atlas again while a collection of it is held gives that same collection.
    static std::shared_ptr<FrameCollection> fromSparrow(std::shared_ptr<Graphic> graphic, std::string_view xml);
    // Same with the image and the XML named by asset ids.
    static std::shared_ptr<FrameCollection> fromSparrowAsset(const std::string& imageId, const std::string& xmlId);
    // Packer text: one "name = x y width height" line per frame.
    static std::shared_ptr<FrameCollection> fromPacker(std::shared_ptr<Graphic> graphic, std::string_view text);
    // Cells of cellWidth x cellHeight numbered row by row from 0; leftover edges are ignored.
    static std::shared_ptr<FrameCollection> fromCells(std::shared_ptr<Graphic> graphic, int cellWidth, int cellHeight);
    // One frame covering the whole image.
    static std::shared_ptr<FrameCollection> whole(std::shared_ptr<Graphic> graphic);

    const std::shared_ptr<Graphic>& graphic() const { return graphic_; }
    std::vector<Frame> frames;

    int size() const { return static_cast<int>(frames.size()); }
    // Index of the first frame of that name, or -1.
    int indexOf(std::string_view name) const;

private:
    std::shared_ptr<Graphic> graphic_;
};

} // namespace flx
