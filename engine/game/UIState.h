#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Group.h"
#include "engine/game/TransitionableState.h"

namespace flx {

// A state that receives the events of the UI widgets (check boxes, steppers...) in getEvent. Its
// create() adds the (initially empty) group that holds the widgets, then opens the entry transition.
class UIState : public TransitionableState {
public:
    using TransitionableState::TransitionableState;

    std::shared_ptr<Group> ui = std::make_shared<Group>();

    void create() override;

    // One widget event: its name ("click_check_box", "change_numeric_stepper"...), the widget, and
    // what the widget passes along.
    virtual void getEvent(const std::string& name, Basic* sender, const std::any& data,
                          const std::vector<std::any>& params);

    // Delivers an event to the deepest UI state open (a UI sub-state before its parent); false when
    // no UI state is open.
    static bool dispatchEvent(const std::string& name, Basic* sender, const std::any& data = {},
                              const std::vector<std::any>& params = {});
};

} // namespace flx
