#include "engine/graphics/PngHeader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/system/Assets.h"

namespace flx {

namespace {

// The format allows sizes up to 2^31 - 1; a surface of that many pixels could never be made anyway.
constexpr int kLargest = 1 << 16;
constexpr std::string_view kDisplaySizeKeyword = "Display size";
// Chunks ahead of the pixel data are a few small ones; a file that puts more there is not ours.
constexpr int kChunksLooked = 16;
constexpr uint32_t kLongestTextChunk = 256;

uint32_t bigEndian(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

bool usableSide(uint32_t side) { return side > 0 && side <= kLargest; }

// "<width>x<height>" as two usable sides, or nothing.
std::optional<std::array<int, 2>> parseSize(std::string_view text) {
    std::array<int, 2> size{};
    const char* end = text.data() + text.size();
    auto [afterWidth, widthError] = std::from_chars(text.data(), end, size[0]);
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return std::nullopt;
    auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, size[1]);
    if (heightError != std::errc() || afterHeight != end) return std::nullopt;
    if (size[0] <= 0 || size[1] <= 0 || size[0] > kLargest || size[1] > kLargest) return std::nullopt;
    return size;
}

// The display size from the text chunks before the pixel data, the file read from just after the
// header chunk.
std::optional<std::array<int, 2>> displaySizeChunk(std::ifstream& file) {
    for (int chunk = 0; chunk < kChunksLooked; ++chunk) {
        std::array<unsigned char, 8> head{};
        if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const uint32_t length = bigEndian(head.data());
        const std::string_view type(reinterpret_cast<const char*>(head.data() + 4), 4);
        if (type == "IDAT" || type == "IEND") return std::nullopt;
        if (type == "tEXt" && length <= kLongestTextChunk) {
            std::vector<char> data(length);
            if (!file.read(data.data(), length)) return std::nullopt;
            const std::string_view text(data.data(), data.size());
            const auto separator = text.find('\0');
            if (separator != std::string_view::npos && text.substr(0, separator) == kDisplaySizeKeyword)
                return parseSize(text.substr(separator + 1));
            file.seekg(4, std::ios::cur);  // the chunk's check sum
        } else {
            file.seekg(std::streamoff(length) + 4, std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<PngHeader> PngHeader::read(const std::string& path) {
    Assets::countRead(path);
    // The signature, then the header chunk's length and type, then its width and height, big-endian.
    std::array<unsigned char, 24> head{};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 16> kStart{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                         0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!std::equal(kStart.begin(), kStart.end(), head.begin())) return std::nullopt;
    const uint32_t width = bigEndian(head.data() + 16), height = bigEndian(head.data() + 20);
    if (!usableSide(width) || !usableSide(height)) return std::nullopt;
    PngHeader header{static_cast<int>(width), static_cast<int>(height), static_cast<int>(width),
                     static_cast<int>(height)};
    // The rest of the header chunk (bit depth, colour type, methods) and its check sum.
    file.seekg(5 + 4, std::ios::cur);
    if (const auto shown = displaySizeChunk(file)) {
        header.displayWidth = (*shown)[0];
        header.displayHeight = (*shown)[1];
    }
    return header;
}

} // namespace flx
