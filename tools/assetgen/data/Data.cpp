#include "Data.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Free fonts from Debian packages: a bold monospaced face for the score line and menus
// (fonts-dejavu-core), a narrow terminal face standing in for the pixel font (fonts-3270), and the
// engine's default face.
struct FontCopy {
    const char* from;
    const char* to;
};
const FontCopy fonts[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "assets/fonts/vcr.ttf"},
    {"/usr/share/fonts/truetype/3270/3270Condensed-Regular.ttf", "assets/fonts/pixel.otf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "engine/fonts/default.ttf"},
};

// Title-screen quips: two halves shown a beat apart. Letters and spaces only (the title's glyph
// font draws nothing else), at most 18 characters a half.
const std::vector<std::string> introLines = {
    "arrows up--arrows down",
    "hold the long ones--let go on time",
    "four lanes--one beat",
    "sing it back--note for note",
    "left down up right--and again",
    "the moon is high--so is the tempo",
    "practice mode--no shame in it",
    "count in--three two one go",
    "stay on beat--stay alive",
    "space duel--bring snacks",
    "galaxy brain--galaxy notes",
    "miss a note--hear the clunk",
    "sustain it--feel the hum",
    "louder--no even louder",
    "remix time--same song faster",
    "a new week--a new rival",
};

const std::vector<std::string> characterKeys = {"bf", "zev", "altzev", "gf", "pico", "bf-pixel"};

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Lines joined by LF without a final newline: a trailing one would add an empty entry.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

void generateData(const fs::path& outDir) {
    for (const FontCopy& font : fonts) {
        const fs::path target = outDir / font.to;
        fs::create_directories(target.parent_path());
        fs::copy_file(font.from, target, fs::copy_options::overwrite_existing);
    }
    writeFile(outDir / "assets/fonts/fonts_go_here.txt", "");
    writeFile(outDir / "assets/data/introText.txt", joinLines(introLines));
    writeFile(outDir / "assets/data/characterList.txt", joinLines(characterKeys));
}

}  // namespace assetgen
