#pragma once

#include <string>

#include "engine/graphics/SpriteGroup.h"

namespace flx {

// The widgets of one tab: a group whose members sit relative to it, named after its tab.
class UIGroup : public SpriteGroup {
public:
    explicit UIGroup(const std::string& name = "", double x = 0, double y = 0) : SpriteGroup(x, y), name(name) {}

    std::string name;
};

} // namespace flx
