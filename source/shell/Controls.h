#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/Control.h"
#include "shell/Device.h"
#include "shell/KeyboardScheme.h"
#include "engine/input/ActionDigital.h"
#include "engine/input/ActionInput.h"
#include "engine/input/ActionSet.h"

// One player's named input actions. Screens ask it whether a lane is held or accept was just
// pressed instead of reading keys; which keys and gamepad buttons feed each action is decided by a
// keyboard scheme and the binding operations below. The trigger state belongs to each bound input:
// lane actions come in a held, a just-pressed and a just-released flavour, menu actions are
// just-pressed only.
class Controls : public flx::ActionSet {
public:
    using Action = flx::ActionDigital;
    using ActionPtr = std::shared_ptr<flx::ActionDigital>;
    using ButtonMap = std::map<Control, std::vector<int>>;

    explicit Controls(const std::string& name, KeyboardScheme scheme = KeyboardScheme::None());
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    // The seventeen actions, each named in byName.
    const ActionPtr _up, _left, _right, _down;
    const ActionPtr _upP, _leftP, _rightP, _downP;
    const ActionPtr _upR, _leftR, _rightR, _downR;
    const ActionPtr _accept, _back, _pause, _reset, _cheat;

    std::map<std::string, ActionPtr> byName;
    // Gamepad ids bound to this set, in binding order (an id may appear more than once).
    std::vector<int> gamepadsAdded;
    KeyboardScheme keyboardScheme = KeyboardScheme::None();

    bool UP() const { return _up->check(); }
    bool LEFT() const { return _left->check(); }
    bool RIGHT() const { return _right->check(); }
    bool DOWN() const { return _down->check(); }
    bool UP_P() const { return _upP->check(); }
    bool LEFT_P() const { return _leftP->check(); }
    bool RIGHT_P() const { return _rightP->check(); }
    bool DOWN_P() const { return _downP->check(); }
    bool UP_R() const { return _upR->check(); }
    bool LEFT_R() const { return _leftR->check(); }
    bool RIGHT_R() const { return _rightR->check(); }
    bool DOWN_R() const { return _downR->check(); }
    bool ACCEPT() const { return _accept->check(); }
    bool BACK() const { return _back->check(); }
    bool PAUSE() const { return _pause->check(); }
    bool RESET() const { return _reset->check(); }
    bool CHEAT() const { return _cheat->check(); }

    // False for a name that is none of the actions'.
    bool checkByName(const std::string& name) const;

    // The single action that stands for a control: the held one for a lane.
    const ActionPtr& getActionFromControl(Control control) const;
    // Calls func for every action of the control with the trigger state its inputs get.
    void forEachBound(Control control, const std::function<void(Action&, int)>& func) const;

    // "[J]" for a key, "(A)" for a gamepad button: the first input bound to the action; "null"
    // between the brackets for a code without a name, "" for an action without inputs. Throws
    // std::runtime_error "unhandled device: ..." for any other device.
    static std::string getDialogueName(const Action& action);
    // The dialogue name of the control named by the token in any case ("accept"); throws
    // std::invalid_argument for a token that names no control.
    std::string getDialogueNameFromToken(const std::string& token) const;

    static bool isDevice(const flx::ActionInput& input, Device device);
    // deviceID -1 matches every gamepad.
    static bool isGamepad(const flx::ActionInput& input, int deviceID);

    // Appends to list the input ids bound to the control's single action for the device.
    std::vector<int> getInputsFor(Control control, Device device, std::vector<int> list = {}) const;

    // Shares the other set's inputs (of one device, or all) with this set's actions of the same name.
    void copyFrom(const Controls& controls, std::optional<Device> device = std::nullopt);
    void copyTo(Controls& controls, std::optional<Device> device = std::nullopt) const;
    // Records that another scheme's keys were added: the first one is kept, two make Custom.
    void mergeKeyboardScheme(KeyboardScheme scheme);

    void removeDevice(Device device);
    void removeGamepad(int deviceID = -1);
    // Removes every keyboard input; keyboardScheme stays.
    void removeKeyboard();

    void update() override;
    // Makes an action manager and adds it to the engine's input front end (nothing calls it).
    static void init();

    // Binding operations.
    // Replaces (reset) or adds to the keyboard bindings with the scheme's keys.
    void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);
    void bindKeys(Control control, const std::vector<int>& keys) const;
    void unbindKeys(Control control, const std::vector<int>& keys) const;
    void bindButtons(Control control, int id, const std::vector<int>& buttons) const;
    // gamepadID -1 removes the buttons of every gamepad.
    void unbindButtons(Control control, int gamepadID, const std::vector<int>& buttons) const;
    // Swaps one key or button of a control: the removal first, the addition ends up last.
    void replaceBinding(Control control, Device device, std::optional<int> toAdd = std::nullopt,
                        std::optional<int> toRemove = std::nullopt) const;
    // Records the gamepad and binds the map in Control order; without a map only records it.
    void addGamepad(int id, const std::optional<ButtonMap>& buttonMap = std::nullopt);
    void addGamepadLiteral(int id, const std::optional<ButtonMap>& buttonMap = std::nullopt);
    void addDefaultGamepad(int id);

    static void addKeys(Action& action, const std::vector<int>& keys, int state);
    static void removeKeys(Action& action, const std::vector<int>& keys);
    static void addButtons(Action& action, const std::vector<int>& buttons, int state, int id);
    static void removeButtons(Action& action, int gamepadID, const std::vector<int>& buttons);

    // The default button layout of every gamepad.
    static const ButtonMap& defaultGamepadButtons();

private:
    // Removes, from the last input to the first, the inputs of every action that match.
    void removeInputsWhere(const std::function<bool(const flx::ActionInput&)>& matches);
};
