#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SpriteGroup.h"

namespace flx {
class Text;
class TypeText;
} // namespace flx

class Alphabet;

// The pixel-art conversation box of the three school songs ("senpai", "roses", "thorns"): a
// backdrop fades in, the box opens, portraits slide in and every line of the script types itself
// out; any key moves on, and after the last line the box fades away and calls `finishThing`.
// For any other song only the backdrop is built.
//
// Script lines read ":<speaker>:<text>"; the speakers are "bf" and "dad".
class DialogueBox : public flx::SpriteGroup {
public:
    // The flag is not read.
    DialogueBox(bool talkingRight, std::vector<std::string> dialogueList);

    std::shared_ptr<flx::Sprite> box;
    std::string curCharacter;
    // Never added; taken out of the group on every key press.
    std::shared_ptr<Alphabet> dialogue;
    // The lines still to show; the first is the current one.
    std::vector<std::string> dialogueList;
    std::shared_ptr<flx::TypeText> swagDialogue;
    // The typed text's shadow, 2 px right and down.
    std::shared_ptr<flx::Text> dropText;
    // Runs 1.2 s after the last line is dismissed.
    std::function<void()> finishThing;
    std::shared_ptr<flx::Sprite> portraitLeft;   // "dad"
    std::shared_ptr<flx::Sprite> portraitRight;  // "bf"
    std::shared_ptr<flx::Sprite> handSelect;
    std::shared_ptr<flx::Sprite> bgFade;
    bool dialogueOpened = false;
    bool dialogueStarted = false;
    bool isEnding = false;

    void startDialogue();
    // Splits the current line into its speaker and its text.
    void cleanDialog();

    void update(double elapsed) override;

private:
    void startMusic();
    void buildBackdrop();
    // Frames and animations of the box for the song; false for a song without a conversation.
    bool buildBox();
    std::shared_ptr<flx::Sprite> makePortrait(double x, const std::string& atlas, const std::string& prefix);
    void buildConversation();
    void nextLine();
    void startEnding();
    void showPortrait(flx::Sprite& shown, flx::Sprite& hidden);

    std::string song_;
};
