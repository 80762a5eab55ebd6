/*
 * Finds the file behind an asset identifier, written "library:path" or just "path" for the default
 * library, and reads it. Registration parses a JSON manifest into a table from id to file and
 * type, kept in one registry for the whole process. Lookups go through resolve, which takes
 * findFile's answer and then checks links against the run folder. The registry and the read
 * counter each have their own mutex, so the functions here can be called from several threads.
 */
#include "engine/system/Assets.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/system/Json.h"

namespace flx {

namespace fs = std::filesystem;

namespace {

// The week libraries exist but hold nothing: their manifest's asset list is not a list.
constexpr std::string_view weekManifest =
    R"({"name":null,"assets":"ah","rootPath":null,"version":2,"libraryArgs":[],"libraryType":null})";

struct Entry {
    std::string file; // relative to the run folder
    AssetType type;
};

// Keyed by the id as the manifest writes it, which is the part after the colon in a full
// identifier.
struct Library {
    std::unordered_map<std::string, Entry> entries;
};

// The mutex guards both maps, whose keys are canonical library names. The maps are filled
// separately: a library registered from text has no manifest path, and a path may be recorded for
// a library that never loaded.
struct Registry {
    std::mutex mutex;
    std::map<std::string, Library> libraries;
    std::map<std::string, std::string> manifestPaths;
};

Registry& registry() {
    // A function-local static is built on first use, and the language makes that thread-safe.
    static Registry r;
    return r;
}

struct ReadCounter {
    // Atomic, so readCount needs no lock.
    std::atomic<std::uint64_t> count{0};
    std::mutex mutex; // guards last
    std::string last;
};

ReadCounter& reads() {
    static ReadCounter counter;
    return counter;
}

// "preload" and "default" name the same library. Both storing and looking up go through here;
// skipping it on one side would split the library in two.
std::string canonicalLibraryName(std::string_view name) {
    return name == "preload" ? std::string("default") : std::string(name);
}

// Compares whole segments, so "a/../b" matches and "a..b/c" does not.
bool hasParentSegment(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        // The last segment has no slash after it, so min turns npos into the path's length.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// The normalised relative form of a path, or nothing when it would lead out of the run folder.
std::optional<std::string> insideRunFolder(const fs::path& path) {
    if (path.empty() || path.is_absolute()) return std::nullopt;
    // Normalising works on the text alone and leaves any surviving ".." at the front, so looking
    // at the first segment is enough: "a/../b" becomes "b", while "a/../../b" becomes "../b" and
    // is refused.
    const fs::path normal = path.lexically_normal();
    if (normal.empty() || normal == ".") return std::nullopt;
    const auto first = *normal.begin();
    if (first == "..") return std::nullopt;
    return normal.generic_string();
}

void traceRefused(const std::string& id) { FLX_TRACE("refused asset id outside the run folder: " + id); }

bool typeMatches(AssetType wanted, AssetType actual) {
    // Any file can be read as text or raw bytes, so these two accept every type; below, sound and
    // music stand in for each other.
    if (wanted == AssetType::Text || wanted == AssetType::Binary) return true;
    const auto isAudio = [](AssetType t) { return t == AssetType::Sound || t == AssetType::Music; };
    if (isAudio(wanted)) return isAudio(actual);
    return wanted == actual;
}

// The type of a file found on disk without a manifest entry, from its extension and folder.
AssetType typeFromFile(const std::string& file) {
    // The comparison is case-sensitive: ".PNG" falls through to Binary.
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".png" || ext == ".jpg" || ext == ".bmp") return AssetType::Image;
    if (ext == ".ogg" || ext == ".wav")
        return file.find("/music/") != std::string::npos ? AssetType::Music : AssetType::Sound;
    if (ext == ".ttf" || ext == ".otf") return AssetType::Font;
    if (ext == ".txt" || ext == ".xml" || ext == ".json") return AssetType::Text;
    return AssetType::Binary;
}

bool isFile(const std::string& file) {
    std::error_code ec;
    // The error_code overload makes a missing or unreachable file answer false and not throw.
    return fs::is_regular_file(file, ec);
}

// Throws only when the text is not a JSON object. A faulty entry in the asset list is skipped, so
// it does not cost the library its other assets.
Library parseManifest(const std::string& name, std::string_view text, const fs::path& baseFolder) {
    const std::optional<nlohmann::json> parsed = Json::parseBounded(text);
    if (!parsed || !parsed->is_object())
        throw std::runtime_error("The manifest of library \"" + name + "\" is not valid JSON");
    const nlohmann::json& manifest = *parsed;

    fs::path root = baseFolder;
    // Applied only when it is a string; null, as in weekManifest, leaves the base folder as the
    // root.
    if (const auto it = manifest.find("rootPath"); it != manifest.end() && it->is_string())
        root /= it->get<std::string>();

    Library library;
    const auto assets = manifest.find("assets");
    // The library is still returned, and so registered, but empty.
    if (assets == manifest.end() || !assets->is_array()) return library;
    for (const auto& asset : *assets) {
        if (!asset.is_object()) continue;
        const auto id = asset.find("id");
        if (id == asset.end() || !id->is_string()) continue;
        const auto path = asset.find("path");
        // An entry without a path uses its id as the path.
        const std::string relative = path != asset.end() && path->is_string() ? path->get<std::string>()
                                                                               : id->get<std::string>();
        // Joined first and checked afterwards, so a root of "../" may climb out of the manifest's
        // folder: "manifest/../images/a.png" becomes "images/a.png". An absolute path replaces the
        // root when joined and is refused.
        const auto file = insideRunFolder(root / relative);
        if (!file) {
            FLX_TRACE("library \"" + name + "\": skipped asset outside the run folder: " + relative);
            continue;
        }
        const auto type = asset.find("type");
        const auto kind = type != asset.end() && type->is_string()
                              ? Assets::typeFromName(type->get<std::string>())
                              : std::nullopt;
        // When an id appears twice, the later entry wins. An unknown or missing type is stored as
        // Binary, which a lookup for an image or a sound will not match.
        library.entries[id->get<std::string>()] = Entry{*file, kind.value_or(AssetType::Binary)};
    }
    return library;
}

// Whether the file, with every link on its way followed, still lies inside the run folder.
bool staysInsideRunFolder(const std::string& file) {
    std::error_code ec;
    const fs::path root = fs::canonical(".", ec);
    if (ec) return false;
    // Canonical follows links and fails for a file that does not exist, which counts as not
    // inside.
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    // Compares path components and not characters, so "/run2/a" is not taken to be inside "/run".
    return std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end();
}

// The file for an identifier when it exists with the wanted type (any type when none is given),
// judged by its path as written.
std::optional<std::string> findFile(const std::string& id, std::optional<AssetType> wanted) {
    // Only the first colon splits: "week1:data/a.txt" means "data/a.txt" in library "week1".
    const std::size_t colon = id.find(':');
    const std::string libraryName =
        colon == std::string::npos ? std::string("default") : canonicalLibraryName(id.substr(0, colon));
    const std::string path = colon == std::string::npos ? id : id.substr(colon + 1);

    if (path.empty()) return std::nullopt;
    // Stricter than insideRunFolder: a ".." segment is refused even where normalising would keep
    // the path inside. A null character would end the name early in the system's file calls, so
    // the file opened would not be the one checked.
    if (path.front() == '/' || hasParentSegment(path) || path.find('\0') != std::string::npos) {
        traceRefused(id);
        return std::nullopt;
    }

    {
        Registry& r = registry();
        // Held while the entry is used, because another thread may replace the library; the file
        // name is copied into the result before the lock is released.
        std::lock_guard lock(r.mutex);
        const auto library = r.libraries.find(libraryName);
        // An unregistered library has nothing to offer, except the default one, which goes on to
        // the disk lookup below.
        if (library == r.libraries.end() && libraryName != "default") return std::nullopt;
        if (library != r.libraries.end()) {
            const auto entry = library->second.entries.find(path);
            if (entry != library->second.entries.end()) {
                // A listed entry is decisive: with the wrong type or its file missing, the answer
                // is nothing, and the disk lookup is not tried.
                if (wanted && !typeMatches(*wanted, entry->second.type)) return std::nullopt;
                if (!isFile(entry->second.file)) return std::nullopt;
                return entry->second.file;
            }
            if (libraryName != "default") return std::nullopt;
        }
    }

    // The default library also reaches files that no manifest lists (tests run without manifests,
    // and a player may drop in a file of their own).
    const auto file = insideRunFolder(path);
    if (!file || !isFile(*file)) return std::nullopt;
    if (wanted && !typeMatches(*wanted, typeFromFile(*file))) return std::nullopt;
    return file;
}

// The file for an identifier, as findFile gives it, when no link on its way leads out of the run
// folder: such a link is refused like a ".." segment.
std::optional<std::string> resolve(const std::string& id, std::optional<AssetType> wanted) {
    auto file = findFile(id, wanted);
    // Comes after findFile because links can be followed only on a file that exists.
    if (file && !staysInsideRunFolder(*file)) {
        traceRefused(id);
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // Only in is tested: copying an empty file sets the fail bit on out, yet it should give an
    // empty string and not count as a failure.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

// Replaces an earlier library of that name as a whole. Parsing is finished by then, so the lock is
// held briefly and a manifest that fails to parse leaves the old library in place.
void store(const std::string& name, Library library) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.libraries[canonicalLibraryName(name)] = std::move(library);
}

} // namespace

// The root is joined as plain text, so it has to be empty or end in "/": "x/" gives
// "x/manifest/songs.json". A manifest that cannot be loaded throws, and the libraries after it
// stay unregistered.
void Assets::init(const std::string& rootPath) {
    for (const char* name : {"songs", "shared", "default"})
        registerLibraryFromFile(name, rootPath + "manifest/" + name + ".json");
    for (const char* name : {"week1", "week2"}) registerLibraryFromText(name, weekManifest, rootPath);
}

void Assets::registerLibraryFromFile(const std::string& name, const std::string& manifestPath) {
    // Recorded before reading, so libraryPath answers even when loading then fails.
    setLibraryPath(name, manifestPath);
    const auto text = readFile(manifestPath);
    if (!text) throw std::runtime_error("Could not read the library manifest \"" + manifestPath + "\"");
    try {
        store(name, parseManifest(name, *text, fs::path(manifestPath).parent_path()));
    } catch (const std::runtime_error&) {
        // Replaces the parser's message, which names just the library, with one that names the
        // file.
        throw std::runtime_error("The library manifest \"" + manifestPath + "\" is not valid JSON");
    }
}

void Assets::registerLibraryFromText(const std::string& name, std::string_view manifestText,
                                     const std::string& baseFolder) {
    store(name, parseManifest(name, manifestText, baseFolder));
}

bool Assets::hasLibrary(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.libraries.count(canonicalLibraryName(name)) > 0;
}

std::optional<std::string> Assets::libraryPath(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.manifestPaths.find(canonicalLibraryName(name));
    if (it == r.manifestPaths.end()) return std::nullopt;
    return it->second;
}

void Assets::setLibraryPath(const std::string& name, const std::string& manifestPath) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.manifestPaths[canonicalLibraryName(name)] = manifestPath;
}

// The read counter is left as it is.
void Assets::reset() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.libraries.clear();
    r.manifestPaths.clear();
}

bool Assets::exists(const std::string& id, AssetType type) { return resolve(id, type).has_value(); }

bool Assets::exists(const std::string& id, std::string_view typeName) {
    const auto type = typeFromName(typeName);
    // An unknown type name answers false before any lookup.
    return type && exists(id, *type);
}

std::string Assets::getText(const std::string& id) {
    const auto file = resolve(id, AssetType::Text);
    // Counted once the id resolves and before the read, so a file that then fails to open counts
    // too, while an id without a file does not.
    if (file) countRead(id);
    const auto text = file ? readFile(*file) : std::nullopt;
    if (!text) throw std::runtime_error("There is no text asset with the id \"" + id + "\"");
    return *text;
}

std::optional<std::vector<std::uint8_t>> Assets::getBytes(const std::string& id) {
    const auto file = resolve(id, std::nullopt);
    if (file) countRead(id);
    const auto bytes = file ? readFile(*file) : std::nullopt;
    // No value means missing or unreadable; an empty file gives an empty vector.
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> Assets::resolvePath(const std::string& id) { return resolve(id, std::nullopt); }

std::optional<AssetType> Assets::typeFromName(std::string_view name) {
    static const std::pair<std::string_view, AssetType> names[] = {
        {"IMAGE", AssetType::Image}, {"SOUND", AssetType::Sound}, {"MUSIC", AssetType::Music},
        {"TEXT", AssetType::Text},   {"FONT", AssetType::Font},   {"BINARY", AssetType::Binary},
        {"MOVIE_CLIP", AssetType::MovieClip}};
    // Names match exactly, so "image" finds nothing.
    for (const auto& [text, type] : names)
        if (text == name) return type;
    return std::nullopt;
}

void Assets::countRead(const std::string& idOrPath) {
    ReadCounter& counter = reads();
    {
        std::lock_guard lock(counter.mutex);
        counter.last = idOrPath;
    }
    // Updated outside the lock, so another thread may briefly see the new last id with the old
    // count. Relaxed order is enough because no other data is read on the strength of the count.
    counter.count.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Assets::readCount() { return reads().count.load(std::memory_order_relaxed); }

std::string Assets::lastRead() {
    ReadCounter& counter = reads();
    std::lock_guard lock(counter.mutex);
    // Returned as a copy made under the lock, since another read may overwrite the string at any
    // time.
    return counter.last;
}

} // namespace flx
