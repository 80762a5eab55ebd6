#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game/State.h"
#include "engine/backend/Backend.h"

// The program's way in: metadata, window attributes, fonts and libraries, then the game root.
class ApplicationMain {
public:
    // The application's metadata, in the order it is written.
    static const std::vector<std::pair<std::string, std::string>> metadata;
    static std::string meta(const std::string& key);

    // The window attributes as a record (field names as the configuration names them), with the
    // context record under "context".
    static nlohmann::json defaultWindowAttributes();
    // Configuration overrides: a field of the window attributes is replaced, else a field of the
    // context record; other fields are ignored.
    static void applyConfig(nlohmann::json& attributes, const nlohmann::json& config);
    // Command-line overrides "--window-<field>=<value>" (value read as JSON where it parses, else text).
    static void applyArguments(nlohmann::json& attributes, const std::vector<std::string>& args);
    static flx::WindowConfig toWindowConfig(const nlohmann::json& attributes);

    // Builds everything and runs the frame loop until the window closes; returns the exit code.
    static int create(const nlohmann::json& config, const std::vector<std::string>& args,
                      flx::StateFactory firstState);
    // The process entry (inside the fatal-error guard).
    static int main(int argc, char** argv, flx::StateFactory firstState);
};
