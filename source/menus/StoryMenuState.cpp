#include "menus/StoryMenuState.h"

std::vector<bool> StoryMenuState::weekUnlocked = {true, false, false};
