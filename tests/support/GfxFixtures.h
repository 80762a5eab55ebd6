#pragma once

// Small pictures and atlases made on the spot for the graphics tests.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/Graphic.h"

namespace flx::test {

// A w x h graphic whose pixel (x, y) is colorAt(x, y).
inline std::shared_ptr<Graphic> paintedGraphic(int w, int h, const std::function<uint32_t(int, int)>& colorAt) {
    auto graphic = Graphic::blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) graphic->setPixel(x, y, colorAt(x, y));
    return graphic;
}

// Writes a graphic as a PNG file (parents made as needed).
inline void writePng(const std::filesystem::path& file, const Graphic& graphic) {
    std::filesystem::create_directories(file.parent_path());
    IMG_SavePNG(graphic.surface(), file.string().c_str());
}

// The ARGB pixel of a surface.
inline uint32_t pixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] | 0;
}

} // namespace flx::test
