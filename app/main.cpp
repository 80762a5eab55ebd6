// Entry point: opens the window on an empty screen (the game's own start-up comes later).
#include <memory>

#include "engine/App.h"
#include "engine/FatalError.h"
#include "engine/State.h"

int main() {
    return flx::FatalError::guard([] {
        flx::App app({"Zev Week", 1280, 720});
        app.start(1280, 720, [] { return std::make_shared<flx::State>(); });
        return app.run();
    });
}
