#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Sprite.h"

// A character's face from the icon sheet: one animation per character key whose frame 0 is the
// normal face and frame 1 the losing one (owners pick it through the current animation's frame).
// The player's icon is mirrored. A key without a face of its own shows "face".
class HealthIcon : public flx::Sprite {
public:
    explicit HealthIcon(const std::string& character = "bf", bool isPlayer = false);

    // The object this icon follows each frame (just right of it, a little higher); null: the
    // icon stays where its owner puts it.
    std::shared_ptr<flx::Object> sprTracker;

    void update(double elapsed) override;

    // The key whose face this icon was built with: the character's, or "face" for one without.
    const std::string& ownKey() const { return ownKey_; }

private:
    std::string ownKey_;
};
