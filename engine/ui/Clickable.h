#pragma once

#include <cstdint>

#include "engine/core/Point.h"

namespace flx {

class Object;

// The pointer as one widget part sees it: hovering, a press that began on the part, and a click
// (that press released over it). While a pop-up (an open drop-down list) is up, only its owner gets
// the pointer; a press that closes a pop-up belongs to no widget at all.
class Clickable {
public:
    // One step over `area` (its hit box, on its own camera); true when a press that began on it
    // is released over it.
    bool update(const Object& area, const void* owner);
    bool hovered() const { return hovered_; }
    // Pressed on the part and not yet released.
    bool held() const { return held_; }
    void reset();

    // A press began in this step.
    static bool pressedNow();
    // Whether the pointer lies on the area's hit box.
    static bool over(const Object& area);
    // Whether this step's new press lies on the area and is free for the owner.
    static bool pressStartsOn(const Object& area, const void* owner);
    // The pointer relative to the area's top-left corner, in the area's pixels.
    static Point pointerIn(const Object& area);

    static const void* popupOwner() { return popupOwner_; }
    static void setPopupOwner(const void* owner) { popupOwner_ = owner; }
    // Nobody else gets the pointer while another owner's pop-up is up or a press is swallowed.
    static bool pointerFreeFor(const void* owner);
    // The current press belongs to nobody until the button is released.
    static void swallowPress();

private:
    bool hovered_ = false;
    bool held_ = false;

    static const void* popupOwner_;
    static bool swallowed_;
    static std::uint64_t swallowStep_;  // the engine step of the swallowed press
};

} // namespace flx
