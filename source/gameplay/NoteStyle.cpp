#include "gameplay/NoteStyle.h"

#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"
#include "shell/Paths.h"

bool NoteStyle::dress(flx::Sprite& note) const {
    const auto frames = frames_.lock();
    if (!frames || level_ != Paths::currentLevel) return false;
    // A picture loaded anew (the game's pictures are let go between screens) gets new frames.
    const auto& graphic = frames->graphic();
    if (!graphic || !flx::Graphic::isCached(graphic->key()) || flx::Graphic::fromAsset(graphic->key()) != graphic)
        return false;
    note.setFrames(frames);
    note.animation.useAnimations(animations_);
    return true;
}

void NoteStyle::keep(flx::Sprite& note) {
    frames_ = note.frames();
    animations_ = note.animation.share();
    level_ = Paths::currentLevel;
}
