#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/PngHeader.h"

struct SDL_Surface;

namespace flx {

// Pixels a sprite draws from: an image file, a solid colour or pixels made in code. Every graphic
// keeps its pixels in 32-bit ARGB; the renderer turns them into textures when it draws them.
// Images are cached by asset id; the cache drops them at a state switch unless `persist` is set.
//
// A picture file may hold fewer pixels than it is shown with (its header names the size it is shown
// at, see PngHeader): width() and height() are then that shown size, in which frames, hit boxes and
// texture coordinates are given, and the stored pixels (pixelWidth() x pixelHeight()) are drawn
// stretched over it.
class Graphic {
public:
    // Takes ownership of the surface (converted to ARGB when it has another format).
    explicit Graphic(SDL_Surface* surface, std::string key = "");
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;
    ~Graphic();

    // The cached image for an asset id, loaded on first use. A missing or unreadable image gives
    // nullptr and one trace line naming it.
    static std::shared_ptr<Graphic> fromAsset(const std::string& id);
    // The cached image for an asset id, its size read from the file's header and its pixels decoded
    // only when it is first drawn or read: for a picture that may never be shown. Where the header
    // says nothing (no PNG, unreadable), the same as fromAsset.
    static std::shared_ptr<Graphic> fromAssetWhenDrawn(const std::string& id);
    // A picture file's graphic from its decoded pixels (ARGB, taken over), shown at the size its
    // header names; every window renderer makes its texture now (see Renderer::prepareGraphic).
    static std::shared_ptr<Graphic> fromPicture(SDL_Surface* decoded, const std::string& id,
                                                const std::optional<PngHeader>& header);
    // Starts decoding the image of an asset id on a worker, so that a later fromAsset finds it
    // decoded, also after the next state switch; while a renderer makes textures, it finds the
    // graphic made (see AheadGraphics). A missing image is traced by fromAsset.
    static void decodeAhead(const std::string& id);
    // A new w x h graphic filled with one colour (not cached). It holds a single pixel, drawn stretched
    // over its size, until something paints part of it.
    static std::shared_ptr<Graphic> solid(int width, int height, uint32_t argb);
    // A new transparent graphic to draw into.
    static std::shared_ptr<Graphic> blank(int width, int height);
    // Puts a graphic made in code into the cache under a key, so fromAsset(key) finds it.
    static void store(const std::string& key, std::shared_ptr<Graphic> graphic);
    // Drops every cached image that is not persistent (a state switch); decodes asked for ahead
    // survive one switch.
    static void clearCache();
    // Whether the cache holds this asset id.
    static bool isCached(const std::string& id);

    // The size the game sees.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size of the stored pixels: the shown size, or less for a picture stored smaller.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // The pixels; a picture whose decoded copy was released is read from its file again first.
    SDL_Surface* surface() const;
    // What a texture is made from: the pixels, or the one pixel of a graphic of a single colour.
    SDL_Surface* textureSource() const;
    const std::string& key() const { return key_; }
    // Unique for the life of the process; the renderer keys its textures by it.
    uint64_t id() const { return id_; }
    // Bumped whenever the pixels change, so textures made from older pixels are refreshed.
    uint64_t version() const { return version_; }
    void markChanged() { ++version_; }

    // Pixels painted on demand: the function runs once, before the pixels are next read or drawn
    // (a headless frame that is never looked at never paints them).
    void setPendingPaint(std::function<void()> paint) { pendingPaint_ = std::move(paint); }
    void paintIfPending() const;

    // Frees the decoded copy of a picture read from a file and never changed, once a texture holds
    // it; anything that needs the pixels again reads the file anew. Other graphics keep theirs.
    void releasePixels();
    bool holdsPixels() const { return surface_ != nullptr; }

    // Pixels at points of the shown size: a picture stored smaller reads and writes the stored pixel
    // under the point.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t argb);
    void fillRect(int x, int y, int w, int h, uint32_t argb);

    bool persist = false;

private:
    // A picture from a file whose pixels are not read yet.
    Graphic(const PngHeader& header, std::string key);
    // Read from a file and holding that file's pixels still (drawn from or not).
    bool unchangedFromFile() const;
    // Takes the shown size from the file's header, when it names one.
    void showAt(const PngHeader& header);
    // The stored pixel under a point of the shown size.
    int storedX(int x) const;
    int storedY(int y) const;
    // Gives a one-colour graphic all its pixels, before single pixels are read or painted.
    void spreadOneColour() const;

    mutable SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool fromFile_ = false;
    mutable bool oneColour_ = false;  // surface_ is a single pixel standing for every pixel
    std::string key_;
    uint64_t id_ = 0;
    uint64_t version_ = 0;
    mutable std::function<void()> pendingPaint_;
};

} // namespace flx
