/*
 * Keeps the connected controllers in a vector whose index is the id, routes device events to them
 * and remembers the one used last. That memory is a weak pointer, so it does not keep a
 * disconnected gamepad alive.
 */
#include "engine/input/GamepadManager.h"

#include <algorithm>

#include "engine/G.h"

namespace flx {

GamepadManager G::gamepads;

int GamepadManager::connect(std::string name) {
    auto free = std::find(slots_.begin(), slots_.end(), nullptr);
    // A freed slot is reused first: with {pad, null, pad} the new id is 1. Inserting may
    // reallocate, so the iterator is taken from its result.
    if (free == slots_.end()) free = slots_.insert(slots_.end(), nullptr);
    const int id = static_cast<int>(free - slots_.begin());
    *free = std::make_shared<Gamepad>(id, std::move(name));
    if (!lastActive()) markActive(*free);
    return id;
}

void GamepadManager::disconnect(int id) {
    if (!getByID(id)) return;
    // Compared before the slot is cleared, because dropping the last owner would expire
    // lastActive_ and the comparison would fail.
    const bool wasLast = lastActive() == slots_[static_cast<std::size_t>(id)];
    slots_[static_cast<std::size_t>(id)] = nullptr;
    if (wasLast) markActive(getFirstActiveGamepad());
}

int GamepadManager::numActiveGamepads() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const auto& p) { return p != nullptr; }));
}

std::shared_ptr<Gamepad> GamepadManager::getByID(int id) const {
    if (id < 0 || id >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<std::size_t>(id)];
}

std::shared_ptr<Gamepad> GamepadManager::getFirstActiveGamepad() const {
    for (const auto& pad : slots_) {
        if (pad) return pad;
    }
    return nullptr;
}

void GamepadManager::onButtonDown(int id, int button) {
    if (auto pad = getByID(id); pad && pad->onButtonDown(button)) markActive(pad);
}

void GamepadManager::onButtonUp(int id, int button) {
    if (auto pad = getByID(id)) pad->onButtonUp(button);
}

void GamepadManager::onAxis(int id, GamepadAxis axis, double value) {
    // Movement within the threshold does not change the last active gamepad.
    if (auto pad = getByID(id); pad && pad->onAxis(axis, value)) markActive(pad);
}

void GamepadManager::update() {
    for (const auto& pad : slots_) {
        if (pad) pad->update();
    }
}

void GamepadManager::reset() {
    for (const auto& pad : slots_) {
        if (pad) pad->reset();
    }
}

} // namespace flx
