#include "shell/Paths.h"

#include <algorithm>
#include <cctype>

#include "engine/system/Assets.h"
#include "engine/G.h"
#include "engine/graphics/Graphic.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"

const std::string Paths::SOUND_EXT = "ogg";
std::optional<std::string> Paths::currentLevel;

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

void Paths::setCurrentLevel(const std::string& name) { currentLevel = lowerCase(name); }

std::string Paths::getPath(const std::string& file, std::string_view type, std::string_view library) {
    if (!library.empty()) return getLibraryPath(file, library);
    if (currentLevel) {
        std::string levelPath = getLibraryPathForce(file, *currentLevel);
        if (flx::Assets::exists(levelPath, type)) return levelPath;
        levelPath = getLibraryPathForce(file, "shared");
        if (flx::Assets::exists(levelPath, type)) return levelPath;
    }
    return getPreloadPath(file);
}

std::string Paths::getLibraryPath(const std::string& file, std::string_view library) {
    if (library == "preload" || library == "default") return getPreloadPath(file);
    return getLibraryPathForce(file, library);
}

std::string Paths::getLibraryPathForce(const std::string& file, std::string_view library) {
    std::string lib(library);
    return lib + ":assets/" + lib + "/" + file;
}

std::string Paths::getPreloadPath(const std::string& file) { return "assets/" + file; }

std::string Paths::file(const std::string& file, std::string_view type, std::string_view library) {
    return getPath(file, type, library);
}

std::string Paths::txt(const std::string& key, std::string_view library) {
    return getPath("data/" + key + ".txt", "TEXT", library);
}

std::string Paths::xml(const std::string& key, std::string_view library) {
    return getPath("data/" + key + ".xml", "TEXT", library);
}

std::string Paths::json(const std::string& key, std::string_view library) {
    return getPath("data/" + key + ".json", "TEXT", library);
}

std::string Paths::sound(const std::string& key, std::string_view library) {
    return getPath("sounds/" + key + "." + SOUND_EXT, "SOUND", library);
}

std::string Paths::soundRandom(const std::string& key, int min, int max, std::string_view library) {
    return sound(key + std::to_string(flx::G::random.integer(min, max)), library);
}

std::string Paths::music(const std::string& key, std::string_view library) {
    return getPath("music/" + key + "." + SOUND_EXT, "MUSIC", library);
}

std::string Paths::image(const std::string& key, std::string_view library) {
    return getPath("images/" + key + ".png", "IMAGE", library);
}

std::string Paths::video(const std::string& key, std::string_view library) {
    return getPath("videos/" + key + ".webm", "MOVIE_CLIP", library);
}

std::string Paths::font(const std::string& key) { return "assets/fonts/" + key; }

std::shared_ptr<flx::FrameCollection> Paths::getSparrowAtlas(const std::string& key, std::string_view library) {
    return flx::FrameCollection::fromSparrowAsset(image(key, library), file("images/" + key + ".xml", "TEXT", library));
}

std::shared_ptr<flx::FrameCollection> Paths::getPackerAtlas(const std::string& key, std::string_view library) {
    auto graphic = flx::Graphic::fromAsset(image(key, library));
    auto text = flx::Assets::getBytes(file("images/" + key + ".txt", "TEXT", library));
    if (!graphic || !text) return nullptr;
    return flx::FrameCollection::fromPacker(graphic, std::string_view(reinterpret_cast<const char*>(text->data()),
                                                                      text->size()));
}

bool Paths::isSafeSongName(const std::string& song) {
    bool safe = song.find_first_of("/\\:") == std::string::npos && song.find("..") == std::string::npos &&
                std::none_of(song.begin(), song.end(), [](unsigned char c) { return c < 32 || c == 127; });
    if (!safe) {
        std::string shown = song;
        std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c < 32 || c == 127; }, '?');
        FLX_TRACE("refused song name \"" + shown + "\": it could leave the asset folders");
    }
    return safe;
}

std::string Paths::songTrack(const std::string& song, const std::string& track) {
    if (!isSafeSongName(song)) return {};
    return "songs:assets/songs/" + lowerCase(song) + "/" + track + "." + SOUND_EXT;
}

std::string Paths::inst(const std::string& song) { return songTrack(song, "Inst"); }
std::string Paths::voices(const std::string& song) { return songTrack(song, "Voices"); }
std::string Paths::secVoices(const std::string& song) { return songTrack(song, "SecVoices"); }
