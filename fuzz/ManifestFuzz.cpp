// Library manifest text: registering it either works or raises the error that names the manifest;
// looking assets up in what it registered never fails.
#include "FuzzSupport.h"
#include "engine/system/Assets.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceTraces();
    fuzz::scratch(true);
    try {
        flx::Assets::registerLibraryFromText("fuzz", fuzz::text(data, size), "./");
    } catch (const std::runtime_error&) {
        flx::Assets::reset();
        return 0;
    }
    flx::Assets::exists("fuzz:assets/images/a.png", flx::AssetType::Image);
    flx::Assets::resolvePath("fuzz:assets/data/a.json");
    flx::Assets::reset();
    return 0;
}
