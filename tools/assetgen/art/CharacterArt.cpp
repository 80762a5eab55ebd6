// Character atlases: the player, the dancer, the two opponents, the pixel player, the rival, and
// the story menu's cast.
#include <cmath>
#include <vector>

#include "art/ArtOutput.h"
#include "art/Atlas.h"
#include "art/Cast.h"
#include "art/Pieces.h"
#include "art/PoseSheet.h"

namespace assetgen {
namespace {

using cast::Lane;
using paint::Color;
using Pose = Rig::Pose;
using Library = ArtOutput::Library;

// The player's game-over: a jolt, a fall to the knees, then still and grey.
std::vector<Pose> deathFall(int frames) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p = cast::restPose();
        if (i < 4) {
            p.lift = 14 - 3 * i;
            p.eyes = Rig::Eyes::Wince;
            p.mouth = Rig::Mouth::Grit;
            p.back = {2.5, 0.4};
            p.front = {1.6, 0.8};
            p.lean = (i % 2 == 0 ? -6 : 6);
        } else {
            const double t = std::min(1.0, (i - 4) / 8.0);
            const double ease = 1 - (1 - t) * (1 - t);
            p.crouch = 0.95 * ease;
            p.bodyTilt = -0.12 * ease;
            p.headTilt = 0.45 * ease;
            p.lean = -10 * ease;
            p.back = {0.1, 0.2};
            p.front = {0.3 * (1 - ease), 0.4};
            p.eyes = t < 0.5 ? Rig::Eyes::Wince : Rig::Eyes::Dead;
            p.mouth = Rig::Mouth::Oh;
            p.grey = 0.85 * ease;
        }
        poses.push_back(p);
    }
    return poses;
}

Pose slumped() {
    Pose p = deathFall(13).back();
    return p;
}

std::vector<Pose> deathLoop(int frames) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p = slumped();
        const double breath = std::sin(2 * M_PI * (i / 2 * 2) / frames);
        p.crouch += 0.02 * breath;
        p.headTilt += 0.04 * breath;
        poses.push_back(p);
    }
    return poses;
}

std::vector<Pose> deathConfirm(int frames) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p = slumped();
        const double t = std::min(1.0, i / 6.0);
        p.grey *= 1 - t;
        p.glow = i < 8 ? 1.0 - 0.05 * i : 0.6;
        p.crouch = 0.95 - 0.5 * t;
        p.headTilt = 0.45 - 0.6 * t;
        p.bodyTilt = -0.12 * (1 - t);
        p.eyes = Rig::Eyes::Happy;
        p.mouth = Rig::Mouth::Smile;
        p.front = {0.55 + 1.75 * t, 1.9 - 1.5 * t}; // mic raised again
        poses.push_back(p);
    }
    return poses;
}

std::vector<Pose> hey(int frames) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p = cast::restPose();
        p.front = {2.3 + (i < 2 ? 0.15 : 0), 0.35}; // the front arm: a raised back arm hides behind the head
        p.eyes = Rig::Eyes::Happy;
        p.mouth = Rig::Mouth::Wide;
        p.lift = i < 2 ? 8 : 0;
        p.headTilt = -0.1;
        poses.push_back(p);
    }
    return poses;
}

std::vector<Pose> shaking(int frames) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p = cast::restPose();
        p.eyes = Rig::Eyes::Worried;
        p.mouth = Rig::Mouth::Grit;
        p.crouch = 0.2;
        p.lean = (i % 2 == 0 ? -4 : 4);
        p.back = {0.8, 1.6};
        p.sweat = true;
        poses.push_back(p);
    }
    return poses;
}

void addSings(Atlas& atlas, const PoseSheet& sheet, const char* const prefixes[4],
              const PoseSheet::Offset offsets[4], int frames) {
    const Lane lanes[4] = {Lane::Up, Lane::Left, Lane::Right, Lane::Down};
    for (int i = 0; i < 4; ++i)
        atlas.addAnimation(prefixes[i],
                           sheet.frames(offsets[i], cast::sing(lanes[i], frames, sheet.facingLeft())));
}

// Stored pixels per shown pixel of the singers' atlases, at least the largest scale a screen shows
// them at (atlases need binary fractions). The play camera stays at 0.7 plus a beat bump of 0.015
// that fades within the beat, 0.8 on the training stage; the layout screen's camera settles at 0.9
// with bumps of 0.015 a beat (at most about 0.92) and shows the player and the opponent.
constexpr double kLayoutScreenStored = 15.0 / 16;  // player and opponent: 0.92 on the layout screen
constexpr double kTrainingStageStored = 13.0 / 16; // a singer of play only: 0.8 on the training stage

} // namespace

void drawBoyfriend(const ArtOutput& out) {
    const Rig rig(cast::playerLook());
    // Idle offset (-5, 0); the down pose sits 50 px higher, so the feet stand 50 px lower than needed.
    PoseSheet sheet(rig, 1.0, true, 400, 400, 210, 372, {-5, 0});
    sheet.setStoredScale(kLayoutScreenStored);
    Atlas atlas;
    atlas.addAnimation("BF idle dance", sheet.frames({-5, 0}, cast::idleDance(14, false)));
    const char* const sings[4] = {"BF NOTE UP", "BF NOTE LEFT", "BF NOTE RIGHT", "BF NOTE DOWN"};
    const PoseSheet::Offset singOffsets[4] = {{-29, 27}, {12, -6}, {-38, -7}, {-10, -50}};
    addSings(atlas, sheet, sings, singOffsets, 8);
    atlas.addAnimation("BF NOTE UP MISS", sheet.frames({-29, 27}, cast::miss(Lane::Up, 10, true, false)));
    atlas.addAnimation("BF NOTE LEFT MISS", sheet.frames({12, 24}, cast::miss(Lane::Left, 10, true, false)));
    atlas.addAnimation("BF NOTE RIGHT MISS",
                       sheet.frames({-30, 21}, cast::miss(Lane::Right, 10, true, false)));
    atlas.addAnimation("BF NOTE DOWN MISS",
                       sheet.frames({-11, -19}, cast::miss(Lane::Down, 10, true, false)));
    atlas.addAnimation("BF HEY", sheet.frames({7, 4}, hey(10)));
    atlas.addAnimation("BF dies", sheet.frames({37, 11}, deathFall(28)));
    atlas.addAnimation("BF Dead Loop", sheet.frames({37, 5}, deathLoop(16)));
    atlas.addAnimation("BF Dead confirm", sheet.frames({37, 69}, deathConfirm(24)));
    atlas.addAnimation("BF idle shaking", sheet.frames({-4, 0}, shaking(6)));
    out.atlas(atlas, Library::Shared, "BOYFRIEND");
}

void drawPico(const ArtOutput& out) {
    const Rig rig(cast::rivalLook());
    // Offsets as the player uses them; the down poses sit 200 px to the right of the idle.
    PoseSheet sheet(rig, 1.0, true, 400, 400, 210, 372, {0, 0});
    sheet.setStoredScale(kTrainingStageStored);
    Atlas atlas;
    atlas.addAnimation("Pico Idle Dance", sheet.frames({0, 0}, cast::idleDance(14, true)));
    atlas.addAnimation("pico Up note", sheet.frames({-29, 27}, cast::sing(Lane::Up, 8, true)));
    atlas.addAnimation("Pico Down Note", sheet.frames({200, -70}, cast::sing(Lane::Down, 8, true)));
    atlas.addAnimation("Pico NOTE LEFT", sheet.frames({65, 9}, cast::sing(Lane::Left, 8, true)));
    atlas.addAnimation("Pico Note Right", sheet.frames({-68, -7}, cast::sing(Lane::Right, 8, true)));
    atlas.addAnimation("Pico Note Right Miss",
                       sheet.frames({-60, 41}, cast::miss(Lane::Right, 10, true, false)));
    atlas.addAnimation("Pico NOTE LEFT miss",
                       sheet.frames({62, 64}, cast::miss(Lane::Left, 10, true, false)));
    atlas.addAnimation("pico Up note miss", sheet.frames({-19, 67}, cast::miss(Lane::Up, 8, true, true)));
    atlas.addAnimation("Pico Down Note MISS",
                       sheet.frames({210, -28}, cast::miss(Lane::Down, 8, true, true)));
    out.atlas(atlas, Library::Default, "Pico_BWK_assetss");
}

void drawPixelBoy(const ArtOutput& out) {
    const Rig rig([] {
        Rig::Look look = cast::playerLook();
        look.outline = 5;
        return look;
    }());
    // Drawn at a sixth of the size without smoothing; the game scales it up six times.
    PoseSheet sheet(rig, 0.21, true, 72, 72, 37, 70, {0, 0});
    sheet.setPixelArt(true);
    Atlas atlas;
    atlas.addAnimation("BF IDLE", sheet.frames({0, 0}, cast::idleDance(12, false)));
    const Lane lanes[4] = {Lane::Up, Lane::Left, Lane::Right, Lane::Down};
    const char* const sings[4] = {"BF UP NOTE", "BF LEFT NOTE", "BF RIGHT NOTE", "BF DOWN NOTE"};
    const char* const misses[4] = {"BF UP MISS", "BF LEFT MISS", "BF RIGHT MISS", "BF DOWN MISS"};
    for (int i = 0; i < 4; ++i)
        atlas.addAnimation(sings[i], sheet.frames({0, 0}, cast::sing(lanes[i], 6, true)));
    for (int i = 0; i < 4; ++i)
        atlas.addAnimation(misses[i], sheet.frames({0, 0}, cast::miss(lanes[i], 6, true, false)));
    out.atlas(atlas, Library::Default, "bfPixel");
}

namespace {

void drawZevAtlas(const ArtOutput& out, const Rig::Look& look, const std::string& key) {
    const Rig rig(look);
    PoseSheet sheet(rig, 1.0, false, 500, 500, 270, 488, {0, 0}); // room to reach left
    sheet.setStoredScale(kLayoutScreenStored);
    Atlas atlas;
    std::vector<Pose> idle = cast::idleDance(14, false);
    for (Pose& p : idle) {
        p.back = {-0.5, 2.2}; // hand on the hip
        p.mouth = Rig::Mouth::Smile;
    }
    atlas.addAnimation("Zev Idle_", sheet.frames({0, 0}, idle));
    atlas.addAnimation("Zev Up_", sheet.frames({-6, 50}, cast::sing(Lane::Up, 8, false)));
    atlas.addAnimation("Zev Right_", sheet.frames({0, 27}, cast::sing(Lane::Right, 8, false)));
    atlas.addAnimation("Zev DOWN_", sheet.frames({0, -30}, cast::sing(Lane::Down, 8, false)));
    atlas.addAnimation("Zev Left_", sheet.frames({-10, 10}, cast::sing(Lane::Left, 8, false)));
    out.atlas(atlas, Library::Shared, key);
}

} // namespace

void drawZev(const ArtOutput& out) {
    drawZevAtlas(out, cast::zevLook(), "zev");
}
void drawAltZev(const ArtOutput& out) {
    drawZevAtlas(out, cast::altZevLook(), "altzev");
}

} // namespace assetgen
