/*
 * Builds singers and dancers from a table of atlases, animations and offsets, and runs their
 * poses. The constructor finds the row for its key, loads frames and offsets, starts a first pose
 * and mirrors the result for the player. From then on pose changes go through playAnim, which
 * keeps the sprite's offset in step with the animation, while update counts how long a sing pose
 * has been held and calls dance() to end it.
 */
#include "gameplay/Character.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "gameplay/Conductor.h"
#include "shell/Paths.h"

namespace {

constexpr double kFrameRate = 24;

// One animation of a table row. `indices` empty: every frame of the prefix. The player's prefix
// differs from the opponent's only where the row says so.
struct AnimSpec {
    std::string name;
    std::string prefix;
    bool looped = false;
    flx::Point offset;
    std::vector<int> indices = {};
    std::string playerPrefix = {};
};

// Adding a character means adding a row; extraSteps runs last and can override anything the row
// has set up.
struct CharacterRow {
    std::string key;
    std::string atlas;
    std::string library;
    // Played once the animations and offsets are in; empty when the row's extra steps play it.
    std::string initial;
    std::vector<AnimSpec> animations;
    std::function<void(Character&)> extraSteps = {};
};

// Both ends are included: range(0, 3) gives 0, 1, 2, 3. A last below first gives an empty list,
// which a table row would read as "every frame".
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

std::vector<AnimSpec> zevAnimations() {
    return {
        {"idle", "Zev Idle_", false, {0, 0}},
        {"singUP", "Zev Up_", false, {-6, 50}},
        {"singRIGHT", "Zev Right_", false, {0, 27}},
        {"singDOWN", "Zev DOWN_", false, {0, -30}},
        {"singLEFT", "Zev Left_", false, {-10, 10}},
    };
}

void flipToTheLeft(Character& c) { c.flipX = true; }

// The pixel-art singer is drawn six times its atlas size with a smaller hit box, unsmoothed.
void scaleUpPixelArt(Character& c) {
    // The size is six times the current width, cut to a whole number, and the hit box is then
    // refitted to it. The 100 comes off afterwards because updateHitbox recomputes width and
    // height and would undo the cut. playAnim then sets the offset to the one stored for "idle".
    c.setGraphicSize(static_cast<int>(c.width * 6));
    c.updateHitbox();
    c.playAnim("idle");
    c.width -= 100;
    c.height -= 100;
    c.antialiasing = false;
    c.flipX = true;
}

std::vector<int> gfDanceLeftIndices() {
    // Frame 30 leads, followed by 0 to 14, which makes 16 frames against the 15 of danceRight.
    std::vector<int> out{30};
    for (int i : range(0, 14)) out.push_back(i);
    return out;
}

const std::vector<CharacterRow>& characterTable() {
    // Built once, on the first call, and never changed, so the row pointers handed out by findRow
    // stay valid.
    static const std::vector<CharacterRow> table{
        {"altzev", "altzev", "shared", "idle", zevAnimations()},
        {"bf", "BOYFRIEND", "shared", "idle",
         {
             {"idle", "BF idle dance", false, {-5, 0}},
             {"singUP", "BF NOTE UP0", false, {-29, 27}},
             {"singLEFT", "BF NOTE LEFT0", false, {12, -6}},
             {"singRIGHT", "BF NOTE RIGHT0", false, {-38, -7}},
             {"singDOWN", "BF NOTE DOWN0", false, {-10, -50}},
             {"singUPmiss", "BF NOTE UP MISS", false, {-29, 27}},
             {"singLEFTmiss", "BF NOTE LEFT MISS", false, {12, 24}},
             {"singRIGHTmiss", "BF NOTE RIGHT MISS", false, {-30, 21}},
             {"singDOWNmiss", "BF NOTE DOWN MISS", false, {-11, -19}},
             {"hey", "BF HEY", false, {7, 4}},
             {"firstDeath", "BF dies", false, {37, 11}},
             {"deathLoop", "BF Dead Loop", true, {37, 5}},
             {"deathConfirm", "BF Dead confirm", false, {37, 69}},
             {"scared", "BF idle shaking", true, {-4, 0}},
         },
         flipToTheLeft},
        {"bf-pixel", "bfPixel", "", "",
         {
             {"idle", "BF IDLE", false, {0, 0}},
             {"singUP", "BF UP NOTE", false, {0, 0}},
             {"singLEFT", "BF LEFT NOTE", false, {0, 0}},
             {"singRIGHT", "BF RIGHT NOTE", false, {0, 0}},
             {"singDOWN", "BF DOWN NOTE", false, {0, 0}},
             {"singUPmiss", "BF UP MISS", false, {0, 0}},
             {"singLEFTmiss", "BF LEFT MISS", false, {0, 0}},
             {"singRIGHTmiss", "BF RIGHT MISS", false, {0, 0}},
             {"singDOWNmiss", "BF DOWN MISS", false, {0, 0}},
         },
         scaleUpPixelArt},
        {"zev", "zev", "shared", "idle", zevAnimations()},
        {"gf", "GF_assets", "shared", "danceRight",
         {
             {"cheer", "GF Cheer", false, {0, 0}},
             {"singLEFT", "GF left note", false, {0, -19}},
             {"singRIGHT", "GF Right Note", false, {0, -20}},
             {"singUP", "GF Up Note", false, {0, 4}},
             {"singDOWN", "GF Down Note", false, {0, -20}},
             {"sad", "gf sad", false, {-2, -2}, range(0, 12)},
             {"danceLeft", "GF Dancing Beat", false, {0, -9}, gfDanceLeftIndices()},
             {"danceRight", "GF Dancing Beat", false, {0, -9}, range(15, 29)},
             {"hairBlow", "GF Dancing Beat Hair blowing", true, {45, -8}, range(0, 3)},
             {"hairFall", "GF Dancing Beat Hair Landing", false, {0, -9}, range(0, 11)},
             {"scared", "GF FEAR", true, {-2, -17}},
         }},
        // Built as the opponent, the left and right poses take each other's frames.
        {"pico", "Pico_BWK_assetss", "", "idle",
         {
             {"idle", "Pico Idle Dance", true, {0, 0}},
             {"singUP", "pico Up note0", false, {-29, 27}},
             {"singDOWN", "Pico Down Note0", false, {200, -70}},
             {"singLEFT", "Pico Note Right0", false, {65, 9}, {}, "Pico NOTE LEFT0"},
             {"singRIGHT", "Pico NOTE LEFT0", false, {-68, -7}, {}, "Pico Note Right0"},
             {"singRIGHTmiss", "Pico NOTE LEFT miss", false, {-60, 41}, {}, "Pico Note Right Miss"},
             {"singLEFTmiss", "Pico Note Right Miss", false, {62, 64}, {}, "Pico NOTE LEFT miss"},
             {"singUPmiss", "pico Up note miss", true, {-19, 67}},
             {"singDOWNmiss", "Pico Down Note MISS", true, {210, -28}},
         },
         flipToTheLeft},
    };
    return table;
}

const CharacterRow* findRow(const std::string& key) {
    // Keys must match exactly; an unknown one gives null, which callers have to test for.
    for (const CharacterRow& row : characterTable())
        if (row.key == key) return &row;
    return nullptr;
}

bool isDancerKey(const std::string& key) {
    return key == "gf" || key == "gf-car" || key == "gf-christmas" || key == "gf-pixel";
}

} // namespace

Character::Character(double x, double y, const std::string& character, bool isPlayer)
    : flx::Sprite(x, y), isPlayer(isPlayer), curCharacter(character) {
    // Set before the row is applied, so that the pixel-art step can switch it off again.
    antialiasing = true;
    applyTableRow();
    dance();
    // Mirroring comes last because a row's extra step assigns flipX outright. For "bf" the row
    // sets it to true and mirroring turns it back to false; for "zev", which has no such step, it
    // is toggled from its starting value.
    if (isPlayer) mirrorForPlayer();
}

std::string Character::atlasImage(const std::string& character) {
    const CharacterRow* row = findRow(character);
    return row ? Paths::image(row->atlas, row->library) : std::string();
}

void Character::applyTableRow() {
    const CharacterRow* row = findRow(curCharacter);
    // An unknown key leaves the sprite without animations. playAnim then returns early for every
    // name, so the character does nothing instead of failing.
    if (!row) {
        FLX_TRACE("unknown character " + curCharacter);
        return;
    }
    setFrames(Paths::getSparrowAtlas(row->atlas, row->library));
    for (const AnimSpec& spec : row->animations) {
        // Built as the opponent, "pico" takes "Pico Note Right0" for singLEFT; as the player it
        // takes "Pico NOTE LEFT0", and mirrorForPlayer afterwards swaps those frames with
        // singRIGHT's.
        const std::string& prefix = isPlayer && !spec.playerPrefix.empty() ? spec.playerPrefix : spec.prefix;
        if (spec.indices.empty())
            animation.addByPrefix(spec.name, prefix, kFrameRate, spec.looped);
        else
            animation.addByIndices(spec.name, prefix, spec.indices, "", kFrameRate, spec.looped);
    }
    // The offsets must be in before the first playAnim, which looks them up.
    for (const AnimSpec& spec : row->animations) addOffset(spec.name, spec.offset.x, spec.offset.y);
    if (!row->initial.empty()) playAnim(row->initial);
    if (row->extraSteps) row->extraSteps(*this);
}

void Character::mirrorForPlayer() {
    flipX = !flipX;
    // Covers "bf" and "bf-pixel" alike: they are flipped but keep their left and right frames.
    if (curCharacter.starts_with("bf")) return;
    swapFrames("singRIGHT", "singLEFT");
    // Characters without miss poses skip this pair. Only frame lists change places; names, offsets
    // and loop flags stay where they were.
    if (animation.exists("singRIGHTmiss")) swapFrames("singRIGHTmiss", "singLEFTmiss");
}

void Character::swapFrames(const std::string& a, const std::string& b) {
    flx::Animation* first = animation.getByName(a);
    flx::Animation* second = animation.getByName(b);
    // If either animation is missing, both are left as they are.
    if (first && second) std::swap(first->frames, second->frames);
}

void Character::playAnim(const std::string& name, bool force, bool reversed, int frame) {
    // A name the character lacks is ignored: the current pose goes on with its own offset.
    if (!animation.exists(name)) return;
    animation.play(name, force, reversed, frame);

    const auto stored = animOffsets.find(name);
    // Without a stored offset the shift goes back to zero, so that the previous pose's offset does
    // not linger.
    offset = stored != animOffsets.end() ? stored->second : flx::Point{};

    if (curCharacter != "gf") return;
    // The next beat's dance carries on from the side the pose leaned to.
    if (name == "singLEFT") danced = true;
    else if (name == "singRIGHT") danced = false;
    else if (name == "singUP" || name == "singDOWN") danced = !danced;
}

void Character::addOffset(const std::string& name, double x, double y) { animOffsets[name] = {x, y}; }

void Character::dance() {
    // In debug mode a pose stays up until something else replaces it.
    if (debugMode) return;
    if (isDancerKey(curCharacter)) {
        // The hair animations play out before the dance goes on.
        if (!currentAnim().starts_with("hair")) danceSideToSide();
    } else if (curCharacter == "spooky") {
        danceSideToSide();
    } else {
        playAnim("idle");
    }
}

void Character::danceSideToSide() {
    // Flipped before it is read: singLEFT leaves danced true for "gf", so her next dance is
    // danceLeft.
    danced = !danced;
    playAnim(danced ? "danceRight" : "danceLeft");
}

bool Character::finishedAnim(const std::string& name) const {
    // With no current animation the answer is false, so callers need no null test.
    const flx::Animation* current = animation.curAnim();
    return current && current->name == name && current->finished;
}

void Character::update(double elapsed) {
    // Opponents and dancers go back to their idle four steps after a sing pose began ("dad" waits
    // a little over six); the player's singer is sent back by judging instead.
    if (!curCharacter.starts_with("bf")) {
        if (currentAnim().starts_with("sing")) holdTimer += elapsed;
        // stepCrochet is in milliseconds and holdTimer in seconds, hence the 0.001. At a
        // stepCrochet of 125 the pose is held for 0.5 s, and for 0.7625 s with "dad". Only time
        // spent in a sing animation is added.
        const double holdSteps = curCharacter == "dad" ? 6.1 : 4;
        if (holdTimer >= Conductor::stepCrochet * holdSteps * 0.001) {
            dance();
            holdTimer = 0;
        }
    }
    // dance() leaves hair animations alone, so the beat would not bring "gf" out of a finished
    // hairFall; this does.
    if (curCharacter == "gf" && finishedAnim("hairFall")) playAnim("danceRight");
    flx::Sprite::update(elapsed);
}
