// Entry point: hands over to the game's start-up, which opens on the title.
#include <memory>

#include "shell/ApplicationMain.h"
#include "menus/TitleState.h"

int main(int argc, char** argv) {
    return ApplicationMain::main(argc, argv, [] { return flx::makeState<TitleState>(); });
}
