#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flx {

// Kinds of asset, as manifests and existence tests name them ("IMAGE", "SOUND", ...).
enum class AssetType { Image, Sound, Music, Text, Font, Binary, MovieClip };

// The asset libraries and the identifiers that name their files.
//
// An identifier without a colon ("assets/images/x.png") names an asset of the default library; one
// of the form "library:path" ("shared:assets/shared/images/x.png") names the asset listed under that
// path in that library. Libraries come from manifest files (JSON: name, rootPath, version 2, assets
// as a list of {id, path, type, size}) or from manifest text; a manifest whose "assets" is not a list
// holds no assets. Every file an identifier resolves to lies inside the run folder (the working
// directory): identifiers with a ".." segment or an absolute path are refused, and so are files
// reached through a link that leads out of the run folder.
class Assets {
public:
    // Registers the game's libraries: "songs", "shared" and "default" from
    // rootPath + "manifest/<name>.json", and the empty built-in week libraries "week1" and "week2".
    // Throws an error naming the manifest when one cannot be read.
    static void init(const std::string& rootPath = "./");

    // Registers (or replaces) a library from a manifest file; the manifest's rootPath is taken
    // relative to the manifest's folder. Throws an error naming the file when it cannot be read.
    static void registerLibraryFromFile(const std::string& name, const std::string& manifestPath);
    // Same from manifest text; baseFolder stands in for the manifest's folder.
    static void registerLibraryFromText(const std::string& name, std::string_view manifestText,
                                        const std::string& baseFolder = "./");
    static bool hasLibrary(const std::string& name);
    // The manifest file a library is (or would be) loaded from: init sets it for "songs", "shared"
    // and "default", and registering from a file sets it too. Nothing for any other name.
    static std::optional<std::string> libraryPath(const std::string& name);
    static void setLibraryPath(const std::string& name, const std::string& manifestPath);
    // Forgets every library and library path (tests).
    static void reset();

    // True when the identifier names an existing file of that type. SOUND and MUSIC answer for
    // each other; TEXT and BINARY match any file. An unknown library gives false, never an error.
    static bool exists(const std::string& id, AssetType type);
    static bool exists(const std::string& id, std::string_view typeName);

    // The whole text of an asset; throws an error naming the asset when there is none.
    static std::string getText(const std::string& id);
    // The bytes of an asset, or nothing when it is missing.
    static std::optional<std::vector<std::uint8_t>> getBytes(const std::string& id);

    // The file on disk (relative to the run folder) for an identifier of any type, or nothing when it
    // does not exist or is refused.
    static std::optional<std::string> resolvePath(const std::string& id);

    // "IMAGE" -> Image ...; unknown names give nothing.
    static std::optional<AssetType> typeFromName(std::string_view name);

    // Every asset file opened to be read or decoded (pictures, sounds, atlases and other texts,
    // fonts) is counted here, whichever thread opens it, so a test can tell that a stretch of the
    // game touched no file. getText and getBytes count themselves; the other load points call
    // countRead with the id or path they open.
    static void countRead(const std::string& idOrPath);
    static std::uint64_t readCount();
    // The id or path of the last file counted ("" before any).
    static std::string lastRead();
};

} // namespace flx
