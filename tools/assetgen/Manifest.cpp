/*
 * Walks a generated asset tree and turns it into JSON lists, one per library in the table below.
 * For each library, writeAll() has scan() collect the regular files under its folder and toJson()
 * print them. The shared and songs folders lie inside the default one, so the default scan steps
 * around them; otherwise their files would be listed in two manifests.
 */
#include "Manifest.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace fs = std::filesystem;

namespace {

struct Library {
    const char* name;
    const char* folder; // below the output folder
};

constexpr std::array<Library, 3> kLibraries{{
    {"default", "assets"},
    {"shared", "assets/shared"},
    {"songs", "assets/songs"},
}};

// Folders below assets/ that belong to another library, or to the player (saved replays).
constexpr std::array<const char*, 3> kNotDefault{"shared", "songs", "replays"};

// The returned reference points into the constant table, so it stays valid for the whole run.
// Names must match exactly.
const Library& libraryNamed(const std::string& name) {
    for (const auto& library : kLibraries)
        if (name == library.name) return library;
    throw std::invalid_argument("unknown asset library: " + name);
}

// The check is needed because begin() of an empty path is also its end and can't be dereferenced.
std::string firstComponent(const fs::path& relative) {
    return relative.empty() ? std::string() : relative.begin()->string();
}

std::string escapeJson(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

} // namespace

std::string Manifest::typeOf(const fs::path& relative) {
    const std::string ext = relative.extension().string();
    const std::string top = firstComponent(relative);
    if (ext == ".png") return "IMAGE";
    if (ext == ".xml" || ext == ".txt" || ext == ".json") return "TEXT";
    if (ext == ".ttf" || ext == ".otf") return "FONT";
    // For .ogg files the top folder decides: "music/a.ogg" gives MUSIC, "sounds/a.ogg" gives
    // SOUND.
    if (ext == ".ogg") return (top == "music" || top == "songs") ? "MUSIC" : "SOUND";
    return "BINARY";
}

Manifest Manifest::scan(const fs::path& outDir, const std::string& name) {
    const Library& library = libraryNamed(name);
    Manifest manifest;
    manifest.name_ = library.name;
    // writeAll() puts the manifests in manifest/, so the path first climbs out of it: shared gets
    // "../assets/shared/".
    manifest.rootPath_ = std::string("../") + library.folder + "/";

    const fs::path assetsDir = outDir / "assets";
    const fs::path root = outDir / library.folder;
    // A library without a folder yields a manifest with its name and root path but no entries.
    if (!fs::is_directory(root)) return manifest;

    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path inAssets = fs::relative(it->path(), assetsDir);
        const bool isDefault = name == "default";
        if (isDefault && it->is_directory() &&
            std::find(kNotDefault.begin(), kNotDefault.end(), firstComponent(inAssets)) !=
                kNotDefault.end() &&
            it.depth() == 0) {
            // The continue alone would skip just the folder's own entry; the iterator would still
            // descend into it.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        const fs::path inLibrary = fs::relative(it->path(), root);
        // The type is judged on the path below assets/, because the path inside the songs library
        // has lost the leading "songs" that makes a file MUSIC.
        manifest.entries_.push_back({"assets/" + inAssets.generic_string(), inLibrary.generic_string(),
                                     typeOf(inAssets), it->file_size()});
    }
    // Directory order is unspecified, so sorting keeps the output the same from run to run.
    std::sort(manifest.entries_.begin(), manifest.entries_.end(),
              [](const Entry& a, const Entry& b) { return a.id < b.id; });
    return manifest;
}

std::string Manifest::toJson() const {
    std::string json = "{\"name\":\"" + escapeJson(name_) + "\",\"rootPath\":\"" + escapeJson(rootPath_) +
                       "\",\"version\":2,\"libraryArgs\":[],\"libraryType\":null,\"assets\":[";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        json += i == 0 ? "\n" : ",\n";
        json += "{\"id\":\"" + escapeJson(e.id) + "\",\"path\":\"" + escapeJson(e.path) + "\",\"type\":\"" +
                e.type + "\",\"size\":" + std::to_string(e.size) + "}";
    }
    json += "\n]}\n";
    return json;
}

void Manifest::writeAll(const fs::path& outDir) {
    fs::create_directories(outDir / "manifest");
    for (const auto& library : kLibraries) {
        const fs::path file = outDir / "manifest" / (std::string(library.name) + ".json");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << scan(outDir, library.name).toJson();
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace assetgen
