#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Registers the game's fonts and asset libraries at start-up.
class ManifestResources {
public:
    // The folder library manifests are relative to ("./" unless the configuration gives one).
    static std::string rootPath;
    // Libraries that exist before the preloader runs (the built-in, empty week libraries).
    static std::vector<std::string> preloadLibraries;
    // Libraries the preloader loads from their manifest files.
    static std::vector<std::string> preloadLibraryNames;

    // The built-in manifest of the week libraries: format version 2, no assets.
    static const std::string weekManifestText;

    // Registers the fonts (pixel font, mono font, then the engine's) and the week libraries, maps
    // the other libraries to their manifests and fills the three lists.
    static void init(const nlohmann::json& config = nullptr);

    // Loads every library of preloadLibraryNames from rootPath + "manifest/<name>.json". A missing
    // or unreadable manifest is a broken installation: it throws an error naming the file.
    static void preload();
};
