/*
 * Assembles the window settings, brings up the application and runs it to its exit code. The
 * settings come in three layers, defaults, then the config, then "--window-" arguments, and a
 * later layer overwrites an earlier one. main wraps all of this in the fatal-error guard, while
 * create keeps the App alive from the opening of the window until after Main::shutdown.
 */
#include "shell/ApplicationMain.h"

#include "shell/Main.h"
#include "shell/ManifestResources.h"
#include "shell/VQio.h"
#include "engine/game/App.h"
#include "engine/game/FatalError.h"
#include "engine/system/Json.h"
#include "engine/system/Save.h"

// Hybrid-graphics drivers read these and run the program on the faster graphics processor.
extern "C" {
// C linkage and default visibility export the plain names that the driver looks up. No code here
// reads the variables, so `used` keeps the compiler from dropping them.
__attribute__((visibility("default"), used)) int NvOptimusEnablement = 1;
__attribute__((visibility("default"), used)) int AmdPowerXpressRequestHighPerformance = 1;
}

const std::vector<std::pair<std::string, std::string>> ApplicationMain::metadata = {
    {"build", "495"},
    {"company", "Tuk"},
    {"file", "Zev Week"},
    {"name", "BWK' - Zev Week"},
    {"packageName", "mop.tuk.zev"},
    {"version", "0.2.7.1"},
};

std::string ApplicationMain::meta(const std::string& key) {
    for (const auto& [k, v] : metadata)
        if (k == key) return v;
    // An unknown key gives an empty string, not an error.
    return {};
}

// The keys double as the list of accepted settings, since applyConfig ignores a field that is
// absent here. The null entries therefore matter: without "x" no config or argument could place
// the window.
nlohmann::json ApplicationMain::defaultWindowAttributes() {
    return {
        {"allowHighDPI", false}, {"alwaysOnTop", false}, {"borderless", false}, {"element", nullptr},
        {"frameRate", nullptr},  {"fullscreen", false},  {"height", 720},       {"hidden", false},
        {"maximized", false},    {"minimized", false},   {"parameters", nlohmann::json::object()},
        {"resizable", true},     {"title", meta("name")}, {"width", 1280},      {"x", nullptr},
        {"y", nullptr},
        {"context",
         {{"antialiasing", 0}, {"background", 0}, {"colorDepth", 32}, {"depth", true}, {"hardware", true},
          {"stencil", true}, {"type", nullptr}, {"vsync", false}}},
    };
}

void ApplicationMain::applyConfig(nlohmann::json& attributes, const nlohmann::json& config) {
    if (!config.is_object()) return;
    for (const auto& [field, value] : config.items()) {
        // "context" cannot be replaced as a whole; its fields are given at the top level instead.
        // {"width": 640, "vsync": true} sets the width directly and vsync inside the context.
        if (field != "context" && attributes.contains(field)) {
            attributes[field] = value;
        } else if (attributes["context"].contains(field)) {
            attributes["context"][field] = value;
        }
    }
}

void ApplicationMain::applyArguments(nlohmann::json& attributes, const std::vector<std::string>& args) {
    const std::string prefix = "--window-";
    nlohmann::json overrides = nlohmann::json::object();
    for (const auto& arg : args) {
        if (arg.rfind(prefix, 0) != 0) continue;
        auto eq = arg.find('=');
        // For "--window-width=800" the prefix takes 9 characters and '=' is at 14, so the field is
        // the 5 characters "width". When a field is given twice, the last one wins.
        std::string field = arg.substr(prefix.size(), eq == std::string::npos ? std::string::npos : eq - prefix.size());
        if (field.empty()) continue;
        if (eq == std::string::npos) {
            overrides[field] = true;  // a bare flag switches the attribute on
            continue;
        }
        std::string text = arg.substr(eq + 1);
        // Parsing without exceptions turns 800 into a number and true into a boolean. Text that is
        // no valid JSON, such as My Game, is kept as a string, and so are objects and arrays.
        nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
        overrides[field] = value.is_discarded() || value.is_object() || value.is_array() ? nlohmann::json(text) : value;
    }
    applyConfig(attributes, overrides);
}

flx::WindowConfig ApplicationMain::toWindowConfig(const nlohmann::json& attributes) {
    flx::WindowConfig config;
    config.title = flx::Json::getString(attributes, "title");
    config.width = flx::Json::getInt(attributes, "width");
    config.height = flx::Json::getInt(attributes, "height");
    config.resizable = flx::Json::getBool(attributes, "resizable");
    config.fullscreen = flx::Json::getBool(attributes, "fullscreen");
    config.borderless = flx::Json::getBool(attributes, "borderless");
    config.hidden = flx::Json::getBool(attributes, "hidden");
    config.maximized = flx::Json::getBool(attributes, "maximized");
    config.minimized = flx::Json::getBool(attributes, "minimized");
    config.alwaysOnTop = flx::Json::getBool(attributes, "alwaysOnTop");
    config.allowHighDPI = flx::Json::getBool(attributes, "allowHighDPI");
    // null (or anything but a number) leaves the position to the desktop's default.
    if (attributes.contains("x") && attributes["x"].is_number()) config.x = flx::Json::getInt(attributes, "x");
    if (attributes.contains("y") && attributes["y"].is_number()) config.y = flx::Json::getInt(attributes, "y");
    if (attributes.contains("context")) config.vsync = flx::Json::getBool(attributes["context"], "vsync");
    // A size of zero or less, as from "--window-width=0", falls back to the default for that side
    // alone.
    if (config.width <= 0) config.width = 1280;
    if (config.height <= 0) config.height = 720;
    return config;
}

int ApplicationMain::create(const nlohmann::json& config, const std::vector<std::string>& args,
                            flx::StateFactory firstState) {
    ManifestResources::init(config);
    flx::Save::setCompany(meta("company"));
    flx::Save::setFile(meta("file"));
    VQio::applicationVersion = meta("version");

    nlohmann::json attributes = defaultWindowAttributes();
    applyConfig(attributes, config);
    applyArguments(attributes, args);

    flx::App app(toWindowConfig(attributes));
    ManifestResources::preload();

    // Asked of the window itself, whose real size may differ from the requested one, for example
    // when it starts maximized.
    flx::Backend::Size stage = app.backend().windowSize();
    Main::main(stage.width, stage.height, std::move(firstState),
               [&app](int w, int h, flx::StateFactory state, int update, int draw) -> flx::Game& {
                   return app.start(w, h, std::move(state), update, draw);
               });
    int code = app.run();
    Main::shutdown();
    return code;
}

int ApplicationMain::main(int argc, char** argv, flx::StateFactory firstState) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The null config is no object, so applyConfig skips it and only the defaults and the
    // arguments count. args leaves out argv[0], the program name.
    return flx::FatalError::guard([&] { return create(nullptr, args, firstState); });
}
