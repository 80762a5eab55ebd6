// Entry point: hands over to the game's start-up.
#include "engine/Trace.h"

int main() {
    FLX_TRACE("no game yet");
    return 0;
}
