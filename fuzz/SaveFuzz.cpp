// A save record file of any bytes: binding the slot never crashes; a record that cannot be read is
// moved aside, never overwritten; what the game writes back is always a whole, readable record.
#include "FuzzSupport.h"
#include "engine/system/Json.h"
#include "engine/system/Save.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {
bool readable(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto record = flx::Json::parseBounded(bytes);
    return record && record->is_object();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceTraces();
    static const bool once = [] {
        ::setenv("XDG_DATA_HOME", fuzz::scratch().c_str(), 1);
        flx::Save::setCompany("fuzz");
        flx::Save::setFile("record");
        return true;
    }();
    (void)once;
    const fs::path folder = flx::Save::storageFolder();
    fs::remove_all(folder);
    const fs::path file = folder / "slot.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    const bool wasReadable = readable(file);

    flx::Save::forgetAll();
    flx::Save save;
    if (!save.bind("slot")) fuzz::broken("a slot inside the storage folder binds");
    if (!wasReadable) {
        bool movedAside = false;
        for (const auto& entry : fs::directory_iterator(folder))
            movedAside |= entry.path().filename().string().starts_with("slot.json.corrupt-");
        if (!movedAside) fuzz::broken("an unreadable record is kept aside");
    }
    save.data()["fuzzed"] = true;
    if (!save.flush()) fuzz::broken("the record is written");
    if (!readable(file)) fuzz::broken("the written record reads back");
    return 0;
}
