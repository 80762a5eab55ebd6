#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Point.h"

namespace flx {

class Graphic;

// Draws a frame's quads. Each frame is recorded first: cameras open layers in list order, objects
// add textured or solid quads to their cameras' layers, and the layers are rasterised in order, each
// clipped to its camera's viewport. A window renderer rasterises every presented frame through
// SDL_Renderer, and so does an off-screen one, into a surface with SDL's software renderer; a
// headless renderer only records, and rasterises with a software renderer on a surface when a
// screenshot is asked for.
class Renderer {
public:
    // Hardware renderer when there is one, else software; the logical size is letterboxed into
    // the window (full screen included); with vsync, frames are presented in step with the display.
    // nullptr when SDL cannot make a renderer.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, int logicalWidth, int logicalHeight,
                                                     bool vsync = false);
    // No window at all.
    static std::unique_ptr<Renderer> createHeadless(int width, int height);
    // No window: every presented frame is rasterised into a surface of this size by SDL's software
    // renderer, as a window without a graphics card draws it. nullptr when SDL cannot make one.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    int width() const { return width_; }
    int height() const { return height_; }
    // Only records: frames are rasterised for screenshots alone.
    bool headless() const { return sdl_ == nullptr; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }

    // Starts recording a new frame; the previous frame's quads are dropped.
    void beginFrame();
    // Forgets the recorded frame and the graphics it holds: at a screen switch the old screen's
    // pictures and their textures go before the next screen loads its own.
    void dropFrame();
    // Counts frames begun, so a camera can tell whether its layer belongs to the current frame.
    uint64_t frameSerial() const { return serial_; }
    // Opens a layer (a camera) clipped to the viewport and cleared with the colour; returns its index.
    int addLayer(const Rect& viewport, uint32_t backgroundArgb);
    // A textured quad: corners in screen pixels, texture coordinates in pixels of the graphic, in
    // the order top-left, top-right, bottom-right, bottom-left; colour multiplies the texture.
    void drawQuad(int layer, const std::shared_ptr<Graphic>& graphic, const Point (&corners)[4],
                  const Point (&texCoords)[4], uint32_t argb, bool smooth);
    // An axis-aligned rectangle of one colour, alpha-blended.
    void fillRect(int layer, const Rect& rect, uint32_t argb);

    // Number of quads recorded this frame (all layers).
    size_t quadCount() const;

    // Window: shows the recorded frame. Headless: nothing to show.
    void present();
    // Rasterises the recorded frame into a new ARGB surface of the logical size (caller frees it).
    SDL_Surface* renderToSurface() const;
    // Writes the recorded frame as a PNG (folders made as needed); false, with a trace line, when it
    // cannot be written.
    bool saveScreenshot(const std::string& pngPath) const;

    // A texture for this renderer's window made from a surface (nullptr when headless).
    SDL_Texture* createTexture(SDL_Surface* surface) const;

    // Called when a picture has just been read: every window renderer makes its texture now, so the
    // decoded copy goes before the next picture is read rather than at the first drawing.
    static void prepareGraphic(Graphic& graphic);
    // Called when a graphic goes away: every renderer drops its texture.
    static void forgetGraphic(uint64_t graphicId);

private:
    struct Item;
    struct Layer;
    class TextureCache;

    Renderer(SDL_Renderer* sdl, int width, int height, SDL_Surface* offscreen = nullptr);
    void rasterise(SDL_Renderer* target, TextureCache& textures) const;
    static void fillBackground(SDL_Renderer* target, const Layer& layer);
    static std::optional<size_t> coveringItem(const Layer& layer, TextureCache& textures);

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;  // what an off-screen renderer draws into
    int width_ = 0;
    int height_ = 0;
    uint64_t serial_ = 0;
    std::vector<Layer> layers_;  // reused from frame to frame; only the first layerCount_ are live
    size_t layerCount_ = 0;
    std::unique_ptr<TextureCache> windowTextures_;
};

} // namespace flx
