/*
 * Holds a list of shared digital actions that add keeps free of nulls and duplicates, and passes
 * the tick on to them while the set is active.
 */
#include "engine/input/ActionSet.h"

#include <algorithm>

namespace flx {

ActionSet::ActionSet(std::string name, std::vector<std::shared_ptr<ActionDigital>> digitalActions)
    : name(std::move(name)) {
    // The parameter hides the member here; going through add means {a, a, null} leaves one entry.
    for (auto& action : digitalActions) add(std::move(action));
}

bool ActionSet::add(std::shared_ptr<ActionDigital> action) {
    if (!action || std::find(digitalActions.begin(), digitalActions.end(), action) != digitalActions.end()) {
        return false;
    }
    digitalActions.push_back(std::move(action));
    return true;
}

bool ActionSet::remove(const std::shared_ptr<ActionDigital>& action) {
    const auto it = std::find(digitalActions.begin(), digitalActions.end(), action);
    if (it == digitalActions.end()) return false;
    digitalActions.erase(it);
    return true;
}

void ActionSet::update() {
    if (!active) return;
    for (const auto& action : digitalActions) action->update();
}

} // namespace flx
