/*
 * Turns a font name or path plus a size into an SDL_ttf face and keeps the result for reuse. A
 * request is resolved to a file first, then looked up by file and size, and opened from bytes held
 * in memory only on a miss. One shared registry owns both faces and bytes until a reset or program
 * exit.
 */
#include "engine/graphics/FontRegistry.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/system/Assets.h"
#include "engine/core/Trace.h"

namespace flx {

namespace {
struct Registry {
    std::unordered_map<std::string, std::string> families;  // family -> path
    std::set<std::string> reported;                        // unknown names already traced
    std::map<std::pair<std::string, int>, TTF_Font*> open;  // (file, size) -> face
    // Each font file read whole once: the faces draw their glyphs from here, never from the disk.
    std::unordered_map<std::string, std::vector<char>> files;

    // Faces go before bytes: an open face still reads from its file's buffer, so clearing the
    // files first would leave it pointing at freed memory.
    void closeAll() {
        for (auto& [key, font] : open) {
            if (font) TTF_CloseFont(font);
        }
        open.clear();
        files.clear();
    }
    ~Registry() { closeAll(); }
};

Registry& registry() {
    static Registry r;
    return r;
}

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    FLX_TRACE(std::string("text unavailable: ") + TTF_GetError());
    return false;
}

bool isFile(const std::string& path) {
    // The error_code overload reports failure as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The bytes of a font file, read the first time any of its faces is opened; nullptr when unreadable.
const std::vector<char>* fontFile(const std::string& path) {
    auto& files = registry().files;
    if (auto it = files.find(path); it != files.end()) return &it->second;
    Assets::countRead(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return nullptr;
    // Elements of an unordered_map stay put when it rehashes, so this pointer, and the faces
    // reading through it, survive later insertions.
    return &files.emplace(path, std::move(bytes)).first->second;
}

TTF_Font* openFace(const std::string& path, int size) {
    const std::vector<char>* bytes = fontFile(path);
    if (!bytes) return nullptr;
    SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the face or on failure; the bytes
    // stay with the registry.
    return memory ? TTF_OpenFontRW(memory, 1, size) : nullptr;
}

// A path as the game names it, resolved through the asset libraries when they know it.
std::string locate(const std::string& path) {
    if (auto resolved = Assets::resolvePath(path); resolved && isFile(*resolved)) return *resolved;
    return isFile(path) ? path : std::string();
}
} // namespace

void FontRegistry::registerFont(const std::string& family, const std::string& path) {
    registry().families[family] = path;
}

std::string FontRegistry::defaultFontPath() {
    static const std::string own = "engine/fonts/default.ttf";
    if (isFile(own)) return own;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string FontRegistry::resolve(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return defaultFontPath();
    Registry& r = registry();
    if (auto it = r.families.find(nameOrPath); it != r.families.end()) {
        // A registered family whose file is not found falls through, and the name itself is then
        // tried as a path.
        if (std::string found = locate(it->second); !found.empty()) return found;
    }
    if (std::string found = locate(nameOrPath); !found.empty()) return found;
    if (r.reported.insert(nameOrPath).second) FLX_TRACE("unknown font " + nameOrPath + ", using the default font");
    return defaultFontPath();
}

TTF_Font* FontRegistry::open(const std::string& nameOrPath, int size) {
    if (!ensureTtf()) return nullptr;
    // Clamped before the key is built, so sizes 0 and -5 share the entry for size 1.
    size = std::max(size, 1);
    const std::string path = resolve(nameOrPath);
    Registry& r = registry();
    const auto key = std::make_pair(path, size);
    if (auto it = r.open.find(key); it != r.open.end()) return it->second;
    TTF_Font* font = openFace(path, size);
    if (!font && path != defaultFontPath()) {
        FLX_TRACE("unreadable font " + path + ", using the default font");
        // Opened as a separate face, not borrowed from the default's own entry, so closeAll closes
        // each pointer once.
        font = openFace(defaultFontPath(), size);
    }
    if (!font) FLX_TRACE("no font can be opened: " + path);
    // Stored under the requested file even for a fallback or nullptr, so a failure is neither
    // retried nor traced again until reset.
    r.open[key] = font;
    return font;
}

// Faces handed out by open are invalid after this call.
void FontRegistry::reset() {
    Registry& r = registry();
    r.closeAll();
    r.families.clear();
    r.reported.clear();
}

} // namespace flx
