/*
 * Builds a character's icon from a fixed table of keys and sheet cells. The constructor registers
 * every row as an animation, plays the one asked for or the fallback face, and records which was
 * chosen; update then keeps the icon beside its tracker.
 */
#include "gameplay/HealthIcon.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "shell/Paths.h"

namespace {

constexpr int kCellSize = 150;
constexpr const char* kFallbackKey = "face";

struct IconRow {
    std::string key;
    std::vector<int> cells;  // normal, then losing; one cell shows in both states
};

const std::vector<IconRow>& iconTable() {
    static const std::vector<IconRow> table{
        {"bf", {0, 1}},           {"bf-sad", {0, 1}},        {"bf-car", {0, 1}},
        {"bf-christmas", {0, 1}}, {"bf-pixel", {21, 21}},    {"spooky", {2, 3}},
        {"pico", {4, 5}},         {"mom", {6, 7}},           {"mom-car", {6, 7}},
        {"tankman", {8, 9}},      {"face", {10, 11}},        {"dad", {12, 13}},
        {"senpai", {22, 22}},     {"senpai-angry", {22, 22}}, {"spirit", {23, 23}},
        {"bf-old", {14, 15}},     {"gf", {16}},              {"parents-christmas", {17}},
        {"monster", {19, 20}},    {"monster-christmas", {19, 20}}, {"zev", {24, 25}},
        {"altzev", {26, 27}},
    };
    return table;
}

// Every free-play row builds an icon: say so once per key, not once per icon.
void traceUnknownOnce(const std::string& key) {
    static std::set<std::string> reported;
    if (reported.insert(key).second) FLX_TRACE("no icon for " + key + "; showing " + kFallbackKey);
}

} // namespace

HealthIcon::HealthIcon(const std::string& character, bool isPlayer) : flx::Sprite(0, 0) {
    loadGraphic(Paths::image("iconGrid"), true, kCellSize, kCellSize);
    antialiasing = true;
    // Rate 0 keeps the animation from advancing by itself, so the cell changes only when an owner
    // sets the frame.
    for (const IconRow& row : iconTable()) animation.add(row.key, row.cells, 0, false, isPlayer);
    if (animation.exists(character)) {
        ownKey_ = character;
    } else {
        traceUnknownOnce(character);
        // The fallback must stay a row of the table, since play below relies on a registered key.
        ownKey_ = kFallbackKey;
    }
    animation.play(ownKey_);
    scrollFactor = {0, 0};
}

void HealthIcon::update(double elapsed) {
    flx::Sprite::update(elapsed);
    // Runs after the base update, so this position wins: a tracker at x 100, y 200 and width 300
    // puts the icon at 410, 170.
    if (sprTracker) setPosition(sprTracker->x + sprTracker->width + 10, sprTracker->y - 30);
}
