#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

class Atlas;
class Canvas;

// Where the art goes: the two libraries that hold images, the engine's own folder, contact sheets.
class ArtOutput {
public:
    enum class Library { Default, Shared };

    ArtOutput(std::filesystem::path outDir, std::filesystem::path sheetDir)
        : outDir_(std::move(outDir)), sheetDir_(std::move(sheetDir)) {}

    std::filesystem::path imagesDir(Library library) const;

    // key may hold sub-folders ("galaxy/rock"); writes images/<key>.png.
    void image(const Canvas& canvas, Library library, const std::string& key) const;
    // Writes images/<key>.png + .xml and, when asked for, the contact sheet.
    void atlas(Atlas& atlas, Library library, const std::string& key) const;
    // Pictures the engine draws itself (transition tile, cursor): engine/images/<name>.png.
    void engineImage(const Canvas& canvas, const std::string& name) const;

private:
    std::filesystem::path outDir_;
    std::filesystem::path sheetDir_;
};

} // namespace assetgen
