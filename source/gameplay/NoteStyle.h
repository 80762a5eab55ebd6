#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/AnimationSpec.h"

namespace flx {
class FrameCollection;
class Sprite;
} // namespace flx

// What every note of one style shows alike: its frames and its lane animations. The first note of a
// style loads them; the notes after it take the same ones while a note still holds those frames, the
// level is the same and the game still has that picture loaded, so a song's notes share one copy
// and skip finding the art again.
class NoteStyle {
public:
    // Gives the note the style's frames and animations; false when none are kept, and the note
    // must load them itself and then hand them to keep().
    bool dress(flx::Sprite& note) const;
    // Keeps the frames and animations the note has for the notes after it.
    void keep(flx::Sprite& note);

private:
    std::weak_ptr<flx::FrameCollection> frames_;
    std::shared_ptr<const flx::AnimationTable> animations_;
    std::optional<std::string> level_;
};
