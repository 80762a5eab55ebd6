/*
 * Turns keyboard layouts and gamepad button maps into inputs on named actions, which the rest of
 * the game then polls. A binding request goes through forEachBound(), which picks the actions of a
 * control and the trigger state each input must carry, and then through the static add and remove
 * helpers that edit one action's input list. The layouts are fixed tables chosen by scheme, while
 * gamepads use a map supplied by the caller or the default one. Two sets can exchange bindings by
 * action name. The recorded scheme and gamepad ids are bookkeeping beside the inputs, so binding
 * single keys or buttons leaves them as they are.
 */
#include "shell/Controls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/input/Gamepad.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace {

using flx::Gamepad;
using flx::InputState;
using flx::KeyCode;

using KeyRows = std::vector<std::pair<Control, std::vector<int>>>;

// Rows in binding order; the first key of a row is the one the dialogue boxes show.
const KeyRows& soloKeys() {
    // A key may serve several controls: ENTER feeds both accept and pause, ESCAPE both back and
    // pause. CHEAT has no row, so this layout gives the cheat action no inputs.
    static const KeyRows rows{
        {Control::UP, {KeyCode::J, KeyCode::UP}},
        {Control::DOWN, {KeyCode::F, KeyCode::DOWN}},
        {Control::LEFT, {KeyCode::D, KeyCode::LEFT}},
        {Control::RIGHT, {KeyCode::K, KeyCode::RIGHT}},
        {Control::ACCEPT, {KeyCode::Z, KeyCode::SPACE, KeyCode::ENTER}},
        {Control::BACK, {KeyCode::BACKSPACE, KeyCode::ESCAPE}},
        {Control::PAUSE, {KeyCode::P, KeyCode::ENTER, KeyCode::ESCAPE}},
        {Control::RESET, {KeyCode::R}},
    };
    return rows;
}

// No pause key in this layout.
const KeyRows& duoFirstKeys() {
    // The arrow keys are bound here as well as in the second layout, so with both layouts in use
    // one arrow press reaches both sets.
    static const KeyRows rows{
        {Control::UP, {KeyCode::W, KeyCode::UP}},
        {Control::DOWN, {KeyCode::S, KeyCode::DOWN}},
        {Control::LEFT, {KeyCode::A, KeyCode::LEFT}},
        {Control::RIGHT, {KeyCode::D, KeyCode::RIGHT}},
        {Control::ACCEPT, {KeyCode::G, KeyCode::Z, KeyCode::SPACE, KeyCode::ENTER}},
        {Control::BACK, {KeyCode::BACKSPACE, KeyCode::ESCAPE}},
        {Control::RESET, {KeyCode::R}},
    };
    return rows;
}

// Here BACKSPACE resets rather than going back.
const KeyRows& duoSecondKeys() {
    // Each control has a single key, so unbinding that key leaves the control without any keyboard
    // input.
    static const KeyRows rows{
        {Control::UP, {KeyCode::UP}},
        {Control::DOWN, {KeyCode::DOWN}},
        {Control::LEFT, {KeyCode::LEFT}},
        {Control::RIGHT, {KeyCode::RIGHT}},
        {Control::ACCEPT, {KeyCode::O}},
        {Control::BACK, {KeyCode::P}},
        {Control::PAUSE, {KeyCode::ENTER}},
        {Control::RESET, {KeyCode::BACKSPACE}},
    };
    return rows;
}

// Returns a reference to a function-local static in every branch, so callers may iterate it
// without copying. Any kind other than Solo and Duo gives the empty table: choosing such a scheme
// with reset clears the keyboard and binds nothing.
const KeyRows& keysOf(KeyboardScheme scheme) {
    static const KeyRows none;
    switch (scheme.kind) {
    case KeyboardScheme::Kind::Solo: return soloKeys();
    case KeyboardScheme::Kind::Duo: return scheme.first ? duoFirstKeys() : duoSecondKeys();
    default: return none;
    }
}

// The names are upper case because controlNamed() raises its token to upper case before comparing.
// A new control needs an entry here, and the array size must grow with it.
constexpr std::array<std::pair<std::string_view, Control>, 9> controlNames{{
    {"UP", Control::UP}, {"LEFT", Control::LEFT}, {"RIGHT", Control::RIGHT}, {"DOWN", Control::DOWN},
    {"RESET", Control::RESET}, {"ACCEPT", Control::ACCEPT}, {"BACK", Control::BACK},
    {"PAUSE", Control::PAUSE}, {"CHEAT", Control::CHEAT},
}};

Control controlNamed(const std::string& token) {
    std::string upper = token;
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const auto& [name, control] : controlNames) {
        if (name == upper) return control;
    }
    throw std::invalid_argument("no control named " + upper);
}

bool contains(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// "[J]"; a code without a name shows as "null".
std::string enclosed(char open, const std::string& name, char close) {
    std::string text(1, open);
    text.append(name.empty() ? "null" : name);
    text.push_back(close);
    return text;
}

Controls::ActionPtr makeAction(const char* name) { return std::make_shared<flx::ActionDigital>(name); }

// Walks from the last input to the first, so that a removal never skips the next input.
void removeMatching(flx::ActionDigital& action, const std::function<bool(const flx::ActionInput&)>& matches) {
    // The test compares i before lowering it, so three inputs are visited as 2, 1, 0, and an empty
    // list ends at once without the unsigned index being used after it wraps.
    for (auto i = action.inputs.size(); i-- > 0;) {
        // Copied: remove() erases the list's own handle.
        const auto input = action.inputs[i];
        if (matches(*input)) action.remove(input);
    }
}

} // namespace

// Each action's name doubles as its key in byName, and copyFrom() pairs the actions of two sets by
// that key. Renaming one here therefore changes what checkByName() finds.
Controls::Controls(const std::string& name, KeyboardScheme scheme)
    : flx::ActionSet(name),
      _up(makeAction("up")),
      _left(makeAction("left")),
      _right(makeAction("right")),
      _down(makeAction("down")),
      _upP(makeAction("up-press")),
      _leftP(makeAction("left-press")),
      _rightP(makeAction("right-press")),
      _downP(makeAction("down-press")),
      _upR(makeAction("up-release")),
      _leftR(makeAction("left-release")),
      _rightR(makeAction("right-release")),
      _downR(makeAction("down-release")),
      _accept(makeAction("accept")),
      _back(makeAction("back")),
      _pause(makeAction("pause")),
      _reset(makeAction("reset")),
      _cheat(makeAction("cheat")) {
    // The removal operations walk the actions in this order.
    for (const ActionPtr& action : {_up, _left, _right, _down, _upP, _leftP, _rightP, _downP, _upR, _leftR,
                                    _rightR, _downR, _accept, _back, _pause, _reset, _cheat}) {
        add(action);
    }
    // Reads the list that the add() calls above have filled, so this loop has to come after them.
    for (const ActionPtr& action : digitalActions) byName[action->name] = action;
    // No reset is needed because the new actions have no inputs yet. It comes last since binding
    // needs the actions to exist.
    setKeyboardScheme(scheme, false);
}

bool Controls::checkByName(const std::string& name) const {
    const auto it = byName.find(name);
    // The end test comes first, so an unknown name gives false instead of dereferencing the end
    // iterator.
    return it != byName.end() && it->second->check();
}

const Controls::ActionPtr& Controls::getActionFromControl(Control control) const {
    switch (control) {
    case Control::UP: return _up;
    case Control::LEFT: return _left;
    case Control::RIGHT: return _right;
    case Control::DOWN: return _down;
    case Control::RESET: return _reset;
    case Control::ACCEPT: return _accept;
    case Control::BACK: return _back;
    case Control::PAUSE: return _pause;
    // CHEAT leaves the switch and shares the final return, which also gives the function a result
    // for a value outside the enumeration.
    case Control::CHEAT: break;
    }
    return _cheat;
}

// Keeps actions and trigger states matched: a lane yields three calls and any other control one.
// Binding J to UP therefore adds J to _up as PRESSED, to _upP as JUST_PRESSED and to _upR as
// JUST_RELEASED. The unbinding methods walk the same actions and ignore the state, so a key leaves
// all three together.
void Controls::forEachBound(Control control, const std::function<void(Action&, int)>& func) const {
    const auto lane = [&](const ActionPtr& held, const ActionPtr& pressed, const ActionPtr& released) {
        func(*held, InputState::PRESSED);
        func(*pressed, InputState::JUST_PRESSED);
        func(*released, InputState::JUST_RELEASED);
    };
    switch (control) {
    case Control::UP: return lane(_up, _upP, _upR);
    case Control::LEFT: return lane(_left, _leftP, _leftR);
    case Control::RIGHT: return lane(_right, _rightP, _rightR);
    case Control::DOWN: return lane(_down, _downP, _downR);
    default: func(*getActionFromControl(control), InputState::JUST_PRESSED);
    }
}

std::string Controls::getDialogueName(const Action& action) {
    if (action.inputs.empty()) return "";
    // Binding order decides what is shown. In the solo layout UP holds J and then the up arrow, so
    // the text is "[J]"; once J is unbound, the arrow's name takes its place.
    const flx::ActionInput& input = *action.inputs.front();
    switch (input.device) {
    case flx::InputDevice::Keyboard: return enclosed('[', KeyCode::name(input.inputID), ']');
    case flx::InputDevice::Gamepad: return enclosed('(', Gamepad::buttonName(input.inputID), ')');
    default: throw std::runtime_error("unhandled device: " + flx::ActionInput::deviceName(input.device));
    }
}

std::string Controls::getDialogueNameFromToken(const std::string& token) const {
    return getDialogueName(*getActionFromControl(controlNamed(token)));
}

bool Controls::isDevice(const flx::ActionInput& input, Device device) {
    // The device id is ignored for the keyboard, so every keyboard input matches.
    if (device.isKeys()) return input.device == flx::InputDevice::Keyboard;
    return isGamepad(input, device.id);
}

bool Controls::isGamepad(const flx::ActionInput& input, int deviceID) {
    return input.device == flx::InputDevice::Gamepad && (deviceID == -1 || input.deviceID == deviceID);
}

// The list is taken by value and returned, so a caller collects several controls by passing each
// result into the next call. For a lane only the held action is read, which avoids listing the
// same key three times.
std::vector<int> Controls::getInputsFor(Control control, Device device, std::vector<int> list) const {
    for (const auto& input : getActionFromControl(control)->inputs) {
        // For a gamepad only the id is compared, not the kind of device.
        const bool wanted =
            device.isKeys() ? input->device == flx::InputDevice::Keyboard : input->deviceID == device.id;
        if (wanted) list.push_back(input->inputID);
    }
    return list;
}

void Controls::copyFrom(const Controls& controls, std::optional<Device> device) {
    for (const auto& [name, action] : controls.byName) {
        const auto mine = byName.find(name);
        // An action name that this set lacks is skipped, not created.
        if (mine == byName.end()) continue;
        for (const auto& input : action->inputs) {
            // The same input object is shared; adding one the action already holds does nothing.
            if (!device || isDevice(*input, *device)) mine->second->add(input);
        }
    }
    // Without a device, both the gamepad ids and the scheme are merged, and ids already recorded
    // are not repeated. With a device, only the bookkeeping for that kind of device changes.
    if (!device) {
        for (const int id : controls.gamepadsAdded) {
            if (!contains(gamepadsAdded, id)) gamepadsAdded.push_back(id);
        }
        mergeKeyboardScheme(controls.keyboardScheme);
    } else if (device->isGamepad()) {
        gamepadsAdded.push_back(device->id);
    } else {
        mergeKeyboardScheme(controls.keyboardScheme);
    }
}

void Controls::copyTo(Controls& controls, std::optional<Device> device) const { controls.copyFrom(*this, device); }

void Controls::mergeKeyboardScheme(KeyboardScheme scheme) {
    if (scheme.isNone()) return;
    // None merged with Solo records Solo. Any further scheme gives Custom, even a second Solo,
    // because the two are not compared.
    keyboardScheme = keyboardScheme.isNone() ? scheme : KeyboardScheme::Custom();
}

void Controls::removeInputsWhere(const std::function<bool(const flx::ActionInput&)>& matches) {
    for (const ActionPtr& action : digitalActions) removeMatching(*action, matches);
}

void Controls::removeDevice(Device device) {
    if (device.isKeys()) {
        // Choosing None with the default reset removes the keyboard inputs and also clears the
        // recorded scheme, which removeKeyboard() alone would leave in place.
        setKeyboardScheme(KeyboardScheme::None());
    } else {
        removeGamepad(device.id);
    }
}

void Controls::removeGamepad(int deviceID) {
    // The inputs go first, across all actions; the recorded id is dropped separately because the
    // actions know nothing of gamepadsAdded.
    removeInputsWhere([deviceID](const flx::ActionInput& input) { return isGamepad(input, deviceID); });
    if (const auto it = std::find(gamepadsAdded.begin(), gamepadsAdded.end(), deviceID); it != gamepadsAdded.end()) {
        gamepadsAdded.erase(it);
    }
}

void Controls::removeKeyboard() {
    removeInputsWhere([](const flx::ActionInput& input) { return input.device == flx::InputDevice::Keyboard; });
}

void Controls::update() { flx::ActionSet::update(); }

void Controls::init() {
    // The engine evaluates these sets when a property is read; no action manager drives them, and
    // nothing in the game calls this.
}

void Controls::setKeyboardScheme(KeyboardScheme scheme, bool reset) {
    // Removal has to precede binding, or the new scheme's keys would be stripped along with the
    // old ones. Without reset the old keys stay bound, yet the recorded scheme is still replaced
    // by the new one.
    if (reset) removeKeyboard();
    keyboardScheme = scheme;
    // Solo shows how rows multiply: four lanes with two keys on three actions each make 24 inputs,
    // and the menu rows add 3 + 2 + 3 + 1, so 33 in total.
    for (const auto& [control, keys] : keysOf(scheme)) bindKeys(control, keys);
}

// Can be const because only the actions behind the shared pointers change. keyboardScheme is not
// touched, so it still names the last recorded scheme after a single key is rebound.
void Controls::bindKeys(Control control, const std::vector<int>& keys) const {
    forEachBound(control, [&](Action& action, int state) { addKeys(action, keys, state); });
}

void Controls::unbindKeys(Control control, const std::vector<int>& keys) const {
    forEachBound(control, [&](Action& action, int) { removeKeys(action, keys); });
}

void Controls::bindButtons(Control control, int id, const std::vector<int>& buttons) const {
    forEachBound(control, [&](Action& action, int state) { addButtons(action, buttons, state, id); });
}

void Controls::unbindButtons(Control control, int gamepadID, const std::vector<int>& buttons) const {
    forEachBound(control, [&](Action& action, int) { removeButtons(action, gamepadID, buttons); });
}

void Controls::replaceBinding(Control control, Device device, std::optional<int> toAdd,
                              std::optional<int> toRemove) const {
    // Equal values mean there is nothing to swap, and that includes both being empty. With only
    // one value given, the call is a plain addition or a plain removal.
    if (toAdd == toRemove) return;
    if (device.isKeys()) {
        if (toRemove) unbindKeys(control, {*toRemove});
        if (toAdd) bindKeys(control, {*toAdd});
    } else {
        if (toRemove) unbindButtons(control, device.id, {*toRemove});
        if (toAdd) bindButtons(control, device.id, {*toAdd});
    }
}

void Controls::addGamepad(int id, const std::optional<ButtonMap>& buttonMap) {
    // The id is recorded even when no map follows, so a gamepad can be listed here before it has
    // any buttons.
    gamepadsAdded.push_back(id);
    if (!buttonMap) return;
    for (const auto& [control, buttons] : *buttonMap) bindButtons(control, id, buttons);
}

void Controls::addGamepadLiteral(int id, const std::optional<ButtonMap>& buttonMap) { addGamepad(id, buttonMap); }

void Controls::addDefaultGamepad(int id) { addGamepad(id, defaultGamepadButtons()); }

const Controls::ButtonMap& Controls::defaultGamepadButtons() {
    // Keyed by Control, so it binds in Control order.
    static const ButtonMap buttons{
        {Control::ACCEPT, {Gamepad::A}},
        {Control::BACK, {Gamepad::B}},
        {Control::UP, {Gamepad::DPAD_UP, Gamepad::LEFT_STICK_DIGITAL_UP}},
        {Control::DOWN, {Gamepad::DPAD_DOWN, Gamepad::LEFT_STICK_DIGITAL_DOWN}},
        {Control::LEFT, {Gamepad::DPAD_LEFT, Gamepad::LEFT_STICK_DIGITAL_LEFT}},
        {Control::RIGHT, {Gamepad::DPAD_RIGHT, Gamepad::LEFT_STICK_DIGITAL_RIGHT}},
        {Control::PAUSE, {Gamepad::START}},
        {Control::RESET, {Gamepad::Y}},
    };
    // The map has no CHEAT entry, so addDefaultGamepad() leaves the cheat action without buttons.
    return buttons;
}

void Controls::addKeys(Action& action, const std::vector<int>& keys, int state) {
    for (const int key : keys) action.addKey(key, state);
}

void Controls::removeKeys(Action& action, const std::vector<int>& keys) {
    removeMatching(action, [&](const flx::ActionInput& input) {
        // The device test matters because key codes and button ids are both plain ints in inputID;
        // without it, a gamepad button with the same number would be removed too.
        return input.device == flx::InputDevice::Keyboard && contains(keys, input.inputID);
    });
}

void Controls::addButtons(Action& action, const std::vector<int>& buttons, int state, int id) {
    for (const int button : buttons) action.addGamepad(button, state, id);
}

void Controls::removeButtons(Action& action, int gamepadID, const std::vector<int>& buttons) {
    removeMatching(action, [&](const flx::ActionInput& input) {
        // The gamepad id is checked together with the button, so unbinding A on one pad leaves A
        // on another pad bound unless gamepadID is -1.
        return isGamepad(input, gamepadID) && contains(buttons, input.inputID);
    });
}
