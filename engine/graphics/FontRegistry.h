#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace flx {

// Font faces by family name or by file. A family registered with a path answers to both names;
// anything unknown falls back to the engine's default face with one trace line per name.
class FontRegistry {
public:
    static void registerFont(const std::string& family, const std::string& path);
    // The file for a family name, a registered path or an existing font file; else the default.
    static std::string resolve(const std::string& nameOrPath);
    // engine/fonts/default.ttf in the run folder when present, else the system's DejaVu Sans.
    static std::string defaultFontPath();
    // The face at a pixel size, opened once and kept; nullptr when no font can be opened at all.
    static TTF_Font* open(const std::string& nameOrPath, int size);
    // Closes every face and forgets the registrations.
    static void reset();
};

} // namespace flx
