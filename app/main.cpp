// Entry point: hands over to the game's start-up.
#include <memory>

#include "ApplicationMain.h"
#include "engine/State.h"

int main(int argc, char** argv) {
    return ApplicationMain::main(argc, argv, [] { return std::make_shared<flx::State>(); });
}
