#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/ActionDigital.h"

namespace flx {

// A named list of digital actions (one player's controls).
class ActionSet {
public:
    explicit ActionSet(std::string name = {}, std::vector<std::shared_ptr<ActionDigital>> digitalActions = {});
    virtual ~ActionSet() = default;

    std::string name;
    std::vector<std::shared_ptr<ActionDigital>> digitalActions;
    bool active = true;

    // Adds the action unless the set already holds it; returns whether it was added.
    bool add(std::shared_ptr<ActionDigital> action);
    bool remove(const std::shared_ptr<ActionDigital>& action);

    // Evaluates every action for this tick.
    virtual void update();
};

} // namespace flx
