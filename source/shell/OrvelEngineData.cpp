/*
 * Fills in the settings the save lacks and leaves present ones alone, except for a frame cap out
 * of range and the layout position. The cap is checked once its default is in place, and applied
 * last.
 */
#include "shell/OrvelEngineData.h"

#include <nlohmann/json.hpp>

#include "shell/Main.h"
#include "engine/G.h"
#include "engine/system/Json.h"
#include "engine/system/Save.h"

namespace {

// A key holding null counts as missing, so it gets the default too.
bool isMissing(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() || it->is_null();
}

void setDefault(nlohmann::json& data, const char* key, const nlohmann::json& value) {
    if (isMissing(data, key)) data[key] = value;
}

} // namespace

void OrvelEngineData::initSave() {
    nlohmann::json& data = flx::G::save.data();
    setDefault(data, "newInput", true);
    setDefault(data, "downscroll", false);
    setDefault(data, "dfjk", false);
    setDefault(data, "accuracyDisplay", true);
    setDefault(data, "offset", 0);
    setDefault(data, "songPosition", false);
    setDefault(data, "etternaMode", false);
    setDefault(data, "fps", false);
    if (isMissing(data, "changedHit")) {
        // The position is reset even when present: it only counts once the layout screen sets changedHit.
        data["changedHitX"] = -1;
        data["changedHitY"] = -1;
        data["changedHit"] = false;
    }
    setDefault(data, "fpsRain", false);
    setDefault(data, "fpsCap", 120);
    double cap = flx::Json::getNumber(data, "fpsCap");
    // A cap outside the limits goes back to 120, not to the nearest limit.
    if (cap > MAX_FPS_CAP || cap < MIN_FPS_CAP) data["fpsCap"] = 120;
    setDefault(data, "scrollSpeed", 1);
    setDefault(data, "npsDisplay", false);
    // Does nothing until flx::G::game is set; MusicBeatState::create() applies the saved cap
    // again.
    Main::setFPSCap(flx::Json::getNumber(data, "fpsCap"));
}
