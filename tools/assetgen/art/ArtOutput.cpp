/*
 * Turns a library and a key into file paths and passes them to the canvas or atlas that does the
 * writing.
 */
#include "art/ArtOutput.h"

#include <algorithm>

#include "art/Atlas.h"
#include "art/Canvas.h"

namespace assetgen {

std::filesystem::path ArtOutput::imagesDir(Library library) const {
    return library == Library::Shared ? outDir_ / "assets" / "shared" / "images"
                                      : outDir_ / "assets" / "images";
}

void ArtOutput::image(const Canvas& canvas, Library library, const std::string& key) const {
    canvas.writePng(imagesDir(library) / (key + ".png"));
}

void ArtOutput::atlas(Atlas& atlas, Library library, const std::string& key) const {
    const std::filesystem::path file = imagesDir(library) / key;
    // The atlas opens its .xml with a plain ofstream, which makes no folders, so those in the key
    // must exist first.
    std::filesystem::create_directories(file.parent_path());
    atlas.write(imagesDir(library), key);
    if (!sheetDir_.empty()) {
        // Contact sheets all lie directly in one folder: "galaxy/rock" becomes "galaxy_rock.png".
        std::string flat = key;
        std::replace(flat.begin(), flat.end(), '/', '_');
        atlas.writeContactSheet(sheetDir_ / (flat + ".png"));
    }
}

void ArtOutput::engineImage(const Canvas& canvas, const std::string& name) const {
    canvas.writePng(outDir_ / "engine" / "images" / (name + ".png"));
}

} // namespace assetgen
