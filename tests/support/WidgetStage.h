#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/game/UIState.h"
#include "support/Harness.h"

namespace flx::test {

// A bare UI state that records every widget event it receives; widget tests put their widgets on it.
struct WidgetStage : UIState {
    struct Event {
        std::string name;
        Basic* sender = nullptr;
        std::any data;
        std::vector<std::any> params;
    };
    std::vector<Event> events;

    void getEvent(const std::string& name, Basic* sender, const std::any& data,
                  const std::vector<std::any>& params) override {
        events.push_back({name, sender, data, params});
        if (onEvent) onEvent(events.back());
    }
    std::function<void(const Event&)> onEvent;

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }
};

// A harness running a WidgetStage: put widgets on it, then click and type.
class WidgetHarness : public Harness {
public:
    WidgetHarness() : Harness([] { return std::make_shared<WidgetStage>(); }, {.width = 640, .height = 480}) {
        advance();
    }
    WidgetStage& stage() { return *stateAs<WidgetStage>(); }

    template <class T>
    std::shared_ptr<T> put(std::shared_ptr<T> widget) {
        stage().add(widget);
        return widget;
    }
    // A click that is released in its own frame, so that widgets acting on release have acted.
    void clickAt(double x, double y) {
        click(x, y);
        advance();
    }
};

} // namespace flx::test
