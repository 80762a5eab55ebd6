/*
 * Collects key, repeat and text events as they arrive and publishes them in update. Repeats and
 * text are double-buffered: events fill the pending members and queries read the published ones,
 * so each batch lasts one step.
 */
#include "engine/input/Keyboard.h"

#include "engine/G.h"

namespace flx {

Keyboard G::keys;

const InputState* Keyboard::find(int key) const {
    if (key < 0 || key >= KeyCode::MAX) return nullptr;
    return &keys_[static_cast<std::size_t>(key)];
}

bool Keyboard::check(int key, int trigger) const {
    if (!enabled) return false;
    // ANY is negative, so find would turn it away as out of range.
    if (key == KeyCode::ANY) {
        for (const InputState& k : keys_) {
            if (k.hasState(trigger)) return true;
        }
        return false;
    }
    const InputState* k = find(key);
    return k && k->hasState(trigger);
}

bool Keyboard::checkAny(std::initializer_list<int> keys, int trigger) const {
    for (const int key : keys) {
        if (check(key, trigger)) return true;
    }
    return false;
}

void Keyboard::onKeyDown(int key) {
    if (key >= 0 && key < KeyCode::MAX) keys_[static_cast<std::size_t>(key)].press();
}

void Keyboard::onKeyUp(int key) {
    if (key >= 0 && key < KeyCode::MAX) keys_[static_cast<std::size_t>(key)].release();
}

void Keyboard::onKeyRepeat(int key) {
    if (key >= 0 && key < KeyCode::MAX) pendingRepeats_.set(static_cast<std::size_t>(key));
}

bool Keyboard::repeated(int key) const {
    // The range check comes first because bitset::test throws for an index past the end.
    return enabled && key >= 0 && key < KeyCode::MAX && repeated_.test(static_cast<std::size_t>(key));
}

void Keyboard::update() {
    for (InputState& k : keys_) k.update();
    repeated_ = pendingRepeats_;
    pendingRepeats_.reset();
    typed_ = enabled ? std::move(pendingText_) : std::string();
    // Needed after the move, which leaves the string's content unspecified, and while disabled, so
    // that text typed then does not appear later.
    pendingText_.clear();
}

void Keyboard::reset() {
    for (InputState& k : keys_) k.reset();
    repeated_.reset();
    pendingRepeats_.reset();
    typed_.clear();
    pendingText_.clear();
}

} // namespace flx
