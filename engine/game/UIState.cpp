/*
 * Sets up the widget group ahead of the entry transition and routes each widget event to a single
 * UI state.
 */
#include "engine/game/UIState.h"

#include "engine/G.h"
#include "engine/game/Game.h"
#include "engine/game/SubState.h"

namespace flx {

void UIState::create() {
    add(ui);
    TransitionableState::create();
}

void UIState::getEvent(const std::string&, Basic*, const std::any&, const std::vector<std::any>&) {}

bool UIState::dispatchEvent(const std::string& name, Basic* sender, const std::any& data,
                            const std::vector<std::any>& params) {
    if (!G::game) return false;
    UIState* deepest = nullptr;
    // Later matches overwrite earlier ones, so a plain sub-state over a UI state leaves the UI
    // state as receiver.
    for (State* s = G::game->state(); s; s = s->subState().get()) {
        if (auto* ui = dynamic_cast<UIState*>(s)) deepest = ui;
    }
    if (!deepest) return false;
    deepest->getEvent(name, sender, data, params);
    return true;
}

} // namespace flx
