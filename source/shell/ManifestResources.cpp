/*
 * Sets up fonts and libraries in two stages. init() settles rootPath, registers the fonts and the
 * built-in week libraries, then sorts five library names by whether they are registered yet.
 * preload() must come after it, since it loads the names left over from paths built on rootPath.
 */
#include "shell/ManifestResources.h"

#include "engine/system/Assets.h"
#include "engine/graphics/FontRegistry.h"

std::string ManifestResources::rootPath;
std::vector<std::string> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

const std::string ManifestResources::weekManifestText =
    R"({"name":null,"assets":"ah","rootPath":null,"version":2,"libraryArgs":[],"libraryType":null})";

namespace {

// Joins without a separator, so rootPath must end in one: "./" and "shared" give
// "./manifest/shared.json".
std::string manifestPath(const std::string& library) {
    return ManifestResources::rootPath + "manifest/" + library + ".json";
}

} // namespace

void ManifestResources::init(const nlohmann::json& config) {
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath.clear();
    // The null default is not an object, so it ends up with "./", as does a rootPath that is not a
    // string.
    if (config.is_object() && config.contains("rootPath") && config["rootPath"].is_string())
        rootPath = config["rootPath"].get<std::string>();
    if (rootPath.empty()) rootPath = "./";

    flx::FontRegistry::registerFont("Pixel Arial 11", "assets/fonts/pixel.otf");
    flx::FontRegistry::registerFont("Pixel Arial 11 Bold", "assets/fonts/pixel.otf");
    flx::FontRegistry::registerFont("VCR OSD Mono", "assets/fonts/vcr.ttf");
    flx::FontRegistry::registerFont("Nokia Cellphone FC Small", flx::FontRegistry::defaultFontPath());
    flx::FontRegistry::registerFont("Monsterrat", flx::FontRegistry::defaultFontPath());

    // Each week library is made from its own parse of the built-in text.
    flx::Assets::registerLibraryFromText("week1", weekManifestText, rootPath);
    flx::Assets::registerLibraryFromText("week2", weekManifestText, rootPath);

    // Has to follow the two registrations above, or the weeks would be queued for manifest files.
    for (const char* name : {"songs", "shared", "week1", "week2", "default"}) {
        if (flx::Assets::hasLibrary(name)) {
            preloadLibraries.push_back(name);
        } else {
            preloadLibraryNames.push_back(name);
        }
    }
}

void ManifestResources::preload() {
    for (const auto& name : preloadLibraryNames) flx::Assets::registerLibraryFromFile(name, manifestPath(name));
}
