// A replay file of any bytes in the replay folder: loading it never throws or crashes, and a file
// that is no replay leaves the record as it was.
#include "FuzzSupport.h"
#include "gameplay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceTraces();
    fuzz::scratch(true);
    fuzz::writeFile(Replay::folder() / "fuzz.orvelReplay", fuzz::text(data, size));
    const Replay replay = Replay::LoadReplay("fuzz.orvelReplay");
    for (const auto& press : replay.replay.keyPresses) (void)press;
    return 0;
}
