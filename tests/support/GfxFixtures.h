#pragma once

// Small pictures and atlases made on the spot for the graphics tests.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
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

namespace png {

inline void putBigEndian(std::string& out, uint32_t value, int bytes = 4) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    out += type + data;
    putBigEndian(out, crc32(type + data));
    return out;
}

// A zlib stream of stored (uncompressed) blocks.
inline std::string zlibStored(const std::string& data) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t size = std::min<std::size_t>(data.size() - at, 65535);
        out += static_cast<char>(at + size == data.size() ? 1 : 0);
        for (const std::size_t half : {size, ~size & 0xFFFF}) {
            out += static_cast<char>(half & 0xFF);
            out += static_cast<char>((half >> 8) & 0xFF);
        }
        out += data.substr(at, size);
        at += size;
    } while (at < data.size());
    uint32_t a = 1, b = 0;
    for (const unsigned char byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace png

// Writes a grey PNG of 1, 2, 4, 8 or 16 bits a pixel whose pixel (x, y) has the grey greyAt(x, y)
// (0 .. 2^bitDepth - 1), optionally with one grey marked transparent (a tRNS chunk), as the
// reference suites of the format have them. The image library writes no such file itself.
inline void writeGreyPng(const std::filesystem::path& file, int w, int h, int bitDepth,
                         const std::function<uint32_t(int, int)>& greyAt, std::optional<uint32_t> transparentGrey) {
    std::string header;
    png::putBigEndian(header, static_cast<uint32_t>(w));
    png::putBigEndian(header, static_cast<uint32_t>(h));
    header += static_cast<char>(bitDepth);
    header += std::string(4, '\0'); // grey, deflate, adaptive filtering, not interlaced
    std::string rows;
    for (int y = 0; y < h; ++y) {
        rows += '\0'; // no filter on this row
        uint32_t bits = 0;
        int held = 0;
        for (int x = 0; x < w; ++x) {
            bits = (bits << bitDepth) | greyAt(x, y);
            for (held += bitDepth; held >= 8; held -= 8) rows += static_cast<char>((bits >> (held - 8)) & 0xFF);
        }
        if (held > 0) rows += static_cast<char>((bits << (8 - held)) & 0xFF);
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << std::string("\x89PNG\r\n\x1a\n", 8) << png::chunk("IHDR", header);
    if (transparentGrey) {
        std::string grey;
        png::putBigEndian(grey, *transparentGrey, 2);
        out << png::chunk("tRNS", grey);
    }
    out << png::chunk("IDAT", png::zlibStored(rows)) << png::chunk("IEND", "");
}

// Writes a graphic as a PNG file with a text chunk after the header chunk, as the asset generator
// names the size a picture stored smaller is shown at: keyword "Display size", text "200x100".
inline void writePngWithText(const std::filesystem::path& file, const Graphic& graphic, const std::string& keyword,
                             const std::string& text) {
    writePng(file, graphic);
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    constexpr std::size_t afterHeaderChunk = 8 + 4 + 4 + 13 + 4;
    bytes.insert(afterHeaderChunk, png::chunk("tEXt", keyword + std::string(1, '\0') + text));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline void writePngShownAt(const std::filesystem::path& file, const Graphic& graphic, int width, int height) {
    writePngWithText(file, graphic, "Display size", std::to_string(width) + "x" + std::to_string(height));
}

// The ARGB pixel of a surface.
inline uint32_t pixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] | 0;
}

} // namespace flx::test
