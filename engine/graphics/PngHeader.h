#pragma once

#include <optional>
#include <string>

namespace flx {

// What a PNG file says about itself before its pixels: its size and, for a picture stored with
// fewer pixels than it is shown with, the size it is shown at. The shown size is a text chunk
// ("Display size", "<width>x<height>") ahead of the pixel data; a file without one is shown at its
// own size.
struct PngHeader {
    int width = 0;
    int height = 0;
    int displayWidth = 0;
    int displayHeight = 0;

    // The header of a PNG file; nothing for a file that cannot be read or is no PNG. A display size
    // that is missing or not two whole numbers from 1 to 65536 is the picture's own size.
    static std::optional<PngHeader> read(const std::string& path);
};

} // namespace flx
