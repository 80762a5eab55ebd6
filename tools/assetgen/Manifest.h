#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The asset list of one library, built by walking the files the generators wrote.
class Manifest {
public:
    struct Entry {
        std::string id;   // "assets/shared/images/NOTE_assets.png"
        std::string path; // relative to the library folder: "images/NOTE_assets.png"
        std::string type; // IMAGE, TEXT, SOUND, MUSIC, FONT or BINARY
        std::uintmax_t size = 0;
    };

    // name is "default", "shared" or "songs"; entries come out sorted by id.
    static Manifest scan(const std::filesystem::path& outDir, const std::string& name);

    // Writes manifest/default.json, manifest/shared.json and manifest/songs.json under outDir.
    static void writeAll(const std::filesystem::path& outDir);

    // Type by folder and extension; relative is the path below assets/ ("sounds/x.ogg").
    static std::string typeOf(const std::filesystem::path& relative);

    const std::string& name() const { return name_; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::string toJson() const;

private:
    std::string name_;
    std::string rootPath_;
    std::vector<Entry> entries_;
};

} // namespace assetgen
