#include "menus/Option.h"

#include <stdexcept>

// Every entry overrides what it uses; reaching these is a programming error.
bool Option::press() { throw std::runtime_error("stub!"); }

std::string Option::updateDisplay() { throw std::runtime_error("stub!"); }
