// settings.json of any bytes: loading it never throws; an unreadable file means empty settings.
#include "FuzzSupport.h"
#include "engine/system/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceTraces();
    const auto file = fuzz::scratch() / "settings.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    flx::Settings::load(file.string());
    for (const auto& key : flx::Settings::keys()) flx::Settings::get(key.name);
    return 0;
}
