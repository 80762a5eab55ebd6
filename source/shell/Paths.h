#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/FrameCollection.h"

// Builds asset identifiers from short names per file kind, and picks the library a file comes from.
// A library argument left empty means "no library": the resolution rule decides.
class Paths {
public:
    static const std::string SOUND_EXT;
    // The week being played, in lower case; unset until a week or song is chosen.
    static std::optional<std::string> currentLevel;

    static void setCurrentLevel(const std::string& name);

    static std::string getPath(const std::string& file, std::string_view type, std::string_view library = {});
    static std::string getLibraryPath(const std::string& file, std::string_view library = "preload");
    static std::string getLibraryPathForce(const std::string& file, std::string_view library);
    static std::string getPreloadPath(const std::string& file);

    static std::string file(const std::string& file, std::string_view type = "TEXT", std::string_view library = {});
    static std::string txt(const std::string& key, std::string_view library = {});
    static std::string xml(const std::string& key, std::string_view library = {});
    static std::string json(const std::string& key, std::string_view library = {});
    static std::string sound(const std::string& key, std::string_view library = {});
    static std::string soundRandom(const std::string& key, int min, int max, std::string_view library = {});
    static std::string music(const std::string& key, std::string_view library = {});
    static std::string image(const std::string& key, std::string_view library = {});
    static std::string video(const std::string& key, std::string_view library = {});
    static std::string font(const std::string& key);

    static std::shared_ptr<flx::FrameCollection> getSparrowAtlas(const std::string& key,
                                                                  std::string_view library = {});
    static std::shared_ptr<flx::FrameCollection> getPackerAtlas(const std::string& key,
                                                                std::string_view library = {});

    // Song audio, always from the "songs" library. A song name that could leave the asset folders
    // gives an identifier that names nothing (see isSafeSongName).
    static std::string inst(const std::string& song);
    static std::string voices(const std::string& song);
    static std::string secVoices(const std::string& song);

    // Whether a song name taken from a chart, a replay or the editor may become part of an asset
    // identifier: no "/", "\", ":", ".." or control characters. A refused name is traced.
    static bool isSafeSongName(const std::string& song);

private:
    static std::string songTrack(const std::string& song, const std::string& track);
};
