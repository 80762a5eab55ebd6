// Atlas descriptions as a player may drop them in beside a picture: the Sparrow XML (first byte
// even) or the packer text (odd). Either gives frames inside the picture or nothing, never a crash.
#include "FuzzSupport.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Graphic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceTraces();
    if (size == 0) return 0;
    static const auto picture = flx::Graphic::blank(64, 32);
    const std::string_view description = fuzz::text(data + 1, size - 1);
    const auto frames = (data[0] % 2 == 0) ? flx::FrameCollection::fromSparrow(picture, description)
                                           : flx::FrameCollection::fromPacker(picture, description);
    if (frames)
        for (const auto& frame : frames->frames) (void)frame;
    return 0;
}
