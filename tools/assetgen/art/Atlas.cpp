/*
 * Collects animation frames, packs their pixels into one sheet and writes it as a PNG with an XML
 * list of the frames. The addAnimation() overloads end in one that passes each drawing to
 * addDrawing(), which has store() crop it and reuse equal pixels; a frame then holds just an index
 * into the stored images. write() must run pack() first, since the sheet and the XML both read the
 * regions and shelves it fills in. Drawings may be stored at a smaller scale than shown, so sizes
 * come in stored and in shown pixels.
 */
#include "art/Atlas.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "art/PngRowWriter.h"

namespace assetgen {
namespace {

constexpr int kPadding = 2; // keeps filtered sampling from bleeding into the neighbour
// Also limits the drawings: std::clamp in pack() needs the widest one plus padding to be no larger
// than this, so at most 4094 stored pixels.
constexpr int kMaxSheetWidth = 4096;

struct Box {
    int x0, y0, x1, y1; // half-open
};

Box opaqueBox(const Canvas& canvas) {
    const std::uint8_t* data = canvas.pixels();
    const int stride = canvas.stride();
    // The box starts inside out, so the first visible pixel sets all four sides: a lone one at (5,
    // 7) gives {5, 7, 6, 8}.
    Box box{canvas.width(), canvas.height(), 0, 0};
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            // The top byte of a pixel is its alpha; even the faintest non-zero value counts as
            // visible.
            if ((row[x] >> 24) == 0) continue;
            box.x0 = std::min(box.x0, x);
            box.x1 = std::max(box.x1, x + 1);
            box.y0 = std::min(box.y0, y);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    if (box.x1 <= box.x0) return {0, 0, 1, 1}; // fully transparent: keep one pixel
    return box;
}

// The shortest text that reads back as the same number: a binary fraction is written exactly.
std::string number(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer always suffices.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The scale as stored pixels : shown pixels in lowest terms (three quarters: 3 : 4).
std::pair<int, int> binaryFraction(double scale) {
    // Tries the denominators 1, 2, 4 and so on up to 65536 until the product is whole. For 0.75
    // the products are 0.75, 1.5 and 3, which gives {3, 4}; 0.1 never gets there and throws.
    for (int shown = 1; shown <= 1 << 16; shown *= 2) {
        const double stored = scale * shown;
        if (stored == std::floor(stored)) {
            int s = static_cast<int>(stored), d = shown;
            while (s % 2 == 0 && d % 2 == 0) s /= 2, d /= 2;
            return {s, d};
        }
    }
    throw std::invalid_argument("an atlas scale must be a binary fraction: " + number(scale));
}

int roundUpTo(int value, int multiple) { return (value + multiple - 1) / multiple * multiple; }

} // namespace

void Atlas::addAnimation(const std::string& prefix, std::vector<Canvas> frames) {
    // The size has to be read here, before frames is moved from.
    const std::vector<int> once(frames.size(), 1);
    addAnimation(prefix, std::move(frames), once);
}

void Atlas::addAnimation(const std::string& prefix, std::vector<Canvas> drawings,
                         const std::vector<int>& holds) {
    // Each drawing is handed over and freed as soon as it is stored.
    addAnimation(prefix, {drawings.size(), [&drawings](std::size_t i) { return std::move(drawings[i]); }},
                 holds);
}

void Atlas::addAnimation(const std::string& prefix, const FrameSource& source) {
    addAnimation(prefix, source, std::vector<int>(source.count, 1));
}

// holds[d] says for how many frames drawing d stays on screen. Holds of {2, 1} with the prefix
// "idle" make the frames idle0000, idle0001 and idle0002 from two drawings.
void Atlas::addAnimation(const std::string& prefix, const FrameSource& drawings, const std::vector<int>& holds) {
    if (drawings.count == 0 || holds.size() != drawings.count)
        throw std::invalid_argument("animation without frames: " + prefix);
    const std::size_t first = frames_.size();
    for (std::size_t d = 0; d < drawings.count; ++d) addDrawing(drawings.draw(d), holds[d], prefix, first);
    animations_.push_back({prefix, first, frames_.size() - first});
}

// Stores one drawing and appends `holds` frames showing it, named by the prefix and their counter
// within the animation that began at `first`.
void Atlas::addDrawing(const Canvas& drawing, int holds, const std::string& prefix, std::size_t first) {
    if (frames_.empty()) {
        // Called for its exception alone, so that an unusable scale is refused here and not later
        // while packing. The first drawing sets the scale for the whole atlas.
        binaryFraction(drawing.scale());
        scale_ = drawing.scale();
    } else if (drawing.scale() != scale_) {
        throw std::invalid_argument("frames of one atlas stored at different scales: " + prefix);
    }
    Frame frame;
    frame.width = drawing.shownWidth();
    frame.height = drawing.shownHeight();
    frame.region = store(drawing, frame.trimX, frame.trimY);
    // Held frames are copies with the same region index, so a longer hold adds XML lines but no
    // pixels.
    for (int h = 0; h < holds; ++h) {
        char counter[24];
        std::snprintf(counter, sizeof counter, "%04zu", frames_.size() - first);
        frame.name = prefix + counter;
        frames_.push_back(frame);
    }
}

// Returns an index into stored_, which stays valid because images are only appended. The trim
// offsets are in stored pixels and belong to the frame, so equal pixels at different places on
// their canvases still share one image.
int Atlas::store(const Canvas& frame, int& trimX, int& trimY) {
    const Box box = trim_ ? opaqueBox(frame) : Box{0, 0, frame.width(), frame.height()};
    trimX = box.x0;
    trimY = box.y0;
    PackedImage pixels(frame, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    for (std::size_t i = 0; i < stored_.size(); ++i)
        if (stored_[i] == pixels) return static_cast<int>(i);
    stored_.push_back(std::move(pixels));
    return static_cast<int>(stored_.size() - 1);
}

// Shelf packing, tallest first: simple, deterministic and tight enough for frames of similar size.
void Atlas::pack() {
    regions_.assign(stored_.size(), {});
    shelves_.clear();
    double area = 0;
    int widest = 1;
    for (const auto& s : stored_) {
        area += double(s.width() + kPadding) * (s.height() + kPadding);
        widest = std::max(widest, s.width() + kPadding);
    }
    // Aims at a square sheet with 5% to spare, but never narrower than the widest image. A hundred
    // images of 98 by 98 take 100 by 100 each with padding, so the root is 1000 and the target
    // 1050: ten to a shelf.
    const int target =
        std::clamp(static_cast<int>(std::ceil(std::sqrt(area) * 1.05)), widest, kMaxSheetWidth);

    std::vector<std::size_t> order(stored_.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort leaves images of equal height in the order they were stored, so equal input
    // gives an equal sheet.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return stored_[a].height() > stored_[b].height();
    });

    int x = 0;
    sheetWidth_ = 0;
    for (const std::size_t i : order) {
        const int w = stored_[i].width();
        const int h = stored_[i].height();
        // The test of x lets a new shelf take its first image in any case, so no shelf stays
        // empty. Padding is left out of the sum because the last image on a shelf needs none to
        // its right.
        if (shelves_.empty() || (x > 0 && x + w > target)) {
            const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height + kPadding;
            shelves_.push_back({y, 0, {}});
            x = 0;
        }
        Shelf& shelf = shelves_.back();
        shelf.regions.push_back(i);
        shelf.height = std::max(shelf.height, h);
        regions_[i] = {x, shelf.y, w, h};
        x += w + kPadding;
        // Takes off the padding after the last image, which isn't part of the sheet.
        sheetWidth_ = std::max(sheetWidth_, x - kPadding);
    }
    sheetHeight_ = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    padToWholeShownSize();
}

// Makes both sides multiples of the stored part of the scale, so the shown size is whole too. At 3
// : 4 a width of 1000 grows to 1002, shown as 1336. The minimum of 1 keeps an atlas without frames
// from having an empty sheet.
void Atlas::padToWholeShownSize() {
    const int stored = binaryFraction(scale_).first;
    sheetWidth_ = roundUpTo(std::max(1, sheetWidth_), stored);
    sheetHeight_ = roundUpTo(std::max(1, sheetHeight_), stored);
}

std::string Atlas::xml(const std::string& imageName) const {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + imageName + "\">\n";
    for (const Frame& f : frames_) {
        const Region& r = regions_[f.region];
        out += "\t<SubTexture name=\"" + f.name + "\" x=\"" + std::to_string(r.x) + "\" y=\"" +
               std::to_string(r.y) + "\" width=\"" + std::to_string(r.width) + "\" height=\"" +
               std::to_string(r.height) + "\"";
        // Frame sizes are kept in shown pixels while regions are in stored ones. The product may
        // be fractional: 101 shown at 0.75 is 75.75.
        const double fullWidth = f.width * scale_, fullHeight = f.height * scale_;
        // A frame that fills its region exactly needs no frame attributes. The offsets are
        // negated: 12 columns trimmed on the left are written as frameX="-12".
        if (r.width != fullWidth || r.height != fullHeight)
            out += " frameX=\"" + std::to_string(-f.trimX) + "\" frameY=\"" + std::to_string(-f.trimY) +
                   "\" frameWidth=\"" + number(fullWidth) + "\" frameHeight=\"" + number(fullHeight) + "\"";
        out += "/>\n";
    }
    out += "</TextureAtlas>\n";
    return out;
}

// Unpacks one shelf at a time into a band as wide as the sheet and streams its rows out; the rows
// between shelves are padding.
void Atlas::writeSheet(const std::filesystem::path& png) const {
    const int width = std::max(1, sheetWidth_);
    const int height = std::max(1, sheetHeight_);
    // A sheet of one opaque region has no padding: the only one written without alpha.
    const bool opaque = stored_.size() == 1 && stored_[0].opaque();
    std::optional<PngRowWriter::ShownSize> shown;
    if (scale_ != 1) {
        const auto [stored, onScreen] = binaryFraction(scale_);
        // The divisions leave no remainder, because padToWholeShownSize() rounded both sides up to
        // multiples of stored.
        shown = PngRowWriter::ShownSize{width / stored * onScreen, height / stored * onScreen};
    }
    PngRowWriter out(png, width, height, opaque, shown);
    const std::vector<std::uint32_t> blank(static_cast<std::size_t>(width), 0);
    std::vector<std::uint32_t> band;
    int y = 0;
    for (const Shelf& shelf : shelves_) {
        for (; y < shelf.y; ++y) out.writeRow(blank.data());
        // Clearing the band makes the gaps beside and below the images transparent and removes the
        // previous shelf's pixels.
        band.assign(static_cast<std::size_t>(width) * shelf.height, 0);
        for (const std::size_t i : shelf.regions)
            stored_[i].unpackInto(band.data() + regions_[i].x, static_cast<std::size_t>(width));
        for (int row = 0; row < shelf.height; ++row, ++y)
            out.writeRow(band.data() + static_cast<std::size_t>(row) * width);
    }
    // Fills the rows that rounding up the height added below the last shelf.
    for (; y < height; ++y) out.writeRow(blank.data());
    out.finish();
}

void Atlas::write(const std::filesystem::path& imagesDir, const std::string& key) {
    pack();
    const std::filesystem::path png = imagesDir / (key + ".png");
    writeSheet(png);
    std::ofstream out(imagesDir / (key + ".xml"), std::ios::binary | std::ios::trunc);
    // Only the file name goes into the XML, as both files lie in the same folder: the key
    // "galaxy/rock" refers to "rock.png".
    out << xml(png.filename().string());
    if (!out) throw std::runtime_error("cannot write the atlas text of " + key);
}

// Works from the stored images and not from the packed regions, so it doesn't depend on pack()
// having run.
void Atlas::writeContactSheet(const std::filesystem::path& file) const {
    // Animations flow left to right in labelled blocks; cells fit the atlas's largest frame.
    constexpr int kLabel = 20, kGap = 8, kSheetWidth = 2400;
    int largest = 1;
    for (const Frame& f : frames_)
        largest = std::max({largest, f.width, f.height});
    const int cell = std::min(150, largest);
    // With cells of 150 this is 2392 / 154, so 15 to a row.
    const int perRow = std::max(1, (kSheetWidth - kGap) / (cell + 4));

    struct Block {
        int x, y, w, h;
    };
    // Blocks are laid out in a pass of their own because the canvas needs its final height before
    // anything can be drawn.
    std::vector<Block> blocks;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const auto& a : animations_) {
        const int columns = static_cast<int>(std::min<std::size_t>(a.count, perRow));
        // Rounds up: 31 frames at 15 to a row take 3 rows.
        const int rows = static_cast<int>((a.count + perRow - 1) / perRow);
        const int w = std::max(150, columns * (cell + 4));
        const int h = kLabel + rows * (cell + 4);
        if (x + w > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        blocks.push_back({x, y, w, h});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    Canvas sheet(kSheetWidth, y + rowHeight + kGap, Canvas::Alpha::Opaque);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.26);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);

    for (std::size_t b = 0; b < animations_.size(); ++b) {
        const Animation& a = animations_[b];
        const Block& block = blocks[b];
        char label[256];
        std::snprintf(label, sizeof label, "\"%s\" x%zu", a.prefix.c_str(), a.count);
        cairo_set_source_rgb(cr, 1, 1, 0.6);
        cairo_move_to(cr, block.x, block.y + 14);
        cairo_show_text(cr, label);
        for (std::size_t i = 0; i < a.count; ++i) {
            const Frame& f = frames_[a.first + i];
            const double cx = block.x + static_cast<double>(i % perRow) * (cell + 4);
            const double cy = block.y + kLabel + static_cast<double>(i / perRow) * (cell + 4);
            // Shrinks a large frame to fit its cell but never enlarges a small one.
            const double scale = std::min(1.0, double(cell) / std::max(f.width, f.height));
            cairo_save(cr);
            cairo_rectangle(cr, cx, cy, cell, cell);
            cairo_set_source_rgb(cr, 0.32, 0.32, 0.38);
            cairo_fill(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, scale, scale);
            cairo_rectangle(cr, 0, 0, f.width, f.height);
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.52);
            // The line width is scaled along with the drawing, so dividing by the scale keeps the
            // outline one pixel wide.
            cairo_set_line_width(cr, 1 / scale);
            cairo_stroke(cr);
            cairo_scale(cr, 1 / scale_, 1 / scale_); // the stored pixels are smaller than shown
            const Canvas pixels = stored_[f.region].toCanvas();
            // The trim offsets are in stored pixels, so they fit only after the scaling above.
            cairo_set_source_surface(cr, pixels.surface(), f.trimX, f.trimY);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    sheet.writePng(file);
}

} // namespace assetgen
