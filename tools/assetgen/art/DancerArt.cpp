// The dancer on her speaker (play and title), and the story menu's cast.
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

constexpr double kSpeakerHeight = 150;

// The speaker she stands on; it thumps on the first frames of each sway.
void speaker(cairo_t* cr, double footX, double footY, double thump) {
    const double w = 380 * (1 + 0.02 * thump), h = kSpeakerHeight * (1 + 0.03 * thump);
    const double x = footX - w / 2, y = footY - h;
    paint::roundedRect(cr, x, y, w, h, 18);
    paint::fillOutline(cr, Color::hex(0x3a3550), 7);
    paint::roundedRect(cr, x + 10, y + 10, w - 20, 18, 6);
    paint::source(cr, Color::hex(0x57507a));
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        const double cx = x + w * (i == 0 ? 0.27 : 0.73), cy = y + h * 0.58;
        paint::ellipse(cr, cx, cy, 52 * (1 + 0.05 * thump), 48 * (1 + 0.05 * thump));
        paint::fillOutline(cr, Color::hex(0x1f1b2e), 6);
        paint::ellipse(cr, cx, cy, 30, 27);
        paint::fillOutline(cr, Color::hex(0x8a7fd0), 5);
        paint::ellipse(cr, cx - 6, cy - 7, 9, 7);
        paint::source(cr, Color::hex(0xd8d0ff));
        cairo_fill(cr);
    }
}

// Sway to one side (+1 right, -1 left) over one beat, t in [0, 1].
Pose sway(double side, double t) {
    Pose p;
    const double dip = std::exp(-5 * t) * (1 - std::exp(-30 * t)) * 1.3;
    const double reach = std::sin(M_PI * std::min(1.0, t * 1.2));
    p.crouch = 0.22 * dip;
    p.lean = side * 16 * reach;
    p.bodyTilt = side * 0.05 * reach;
    p.headTilt = side * 0.12 * reach;
    p.hairSwing = -side * 0.8 * reach;
    p.front = {1.0 + 0.5 * reach * (side > 0 ? 1 : 0.3), 1.4};
    p.back = {-1.0 - 0.5 * reach * (side < 0 ? 1 : 0.3), -1.3};
    p.spread = 0.45;
    p.eyes = t < 0.3 ? Rig::Eyes::Happy : Rig::Eyes::Open;
    return p;
}

// "GF Dancing Beat": 0..14 sway left, 15..29 sway right, 30 leads into the left sway.
std::vector<Pose> danceFrames() {
    std::vector<Pose> poses;
    for (int i = 0; i < 31; ++i) {
        if (i == 30) {
            poses.push_back(sway(1, 1));
            continue;
        }
        const double side = i < 15 ? -1 : 1;
        const int step = (i % 15) / 2 * 2; // on twos
        poses.push_back(sway(side, step / 14.0));
    }
    return poses;
}

std::vector<double> danceThumps() {
    std::vector<double> thumps;
    for (int i = 0; i < 31; ++i) {
        const int step = i % 15;
        thumps.push_back(i < 30 && step < 4 ? 1 - step / 4.0 : 0);
    }
    return thumps;
}

// She is shown at her size (0.8 of it on the galaxy stage) under the play camera's 0.7 plus a beat
// bump of 0.015 that fades within the beat, and is hidden on the training stage: 23/32 (0.719) of
// her pixels are all a screen shows.
constexpr double kDancerStored = 23.0 / 32;
// The story menu shows its cast at 0.5 x 1.4 (zev), 0.9 (bf) and 0.5 x 1.5 (gf) of the frames.
constexpr double kMenuCastStored = 15.0 / 16;

PoseSheet dancerSheet(const Rig& rig, const std::vector<double>& thumps, double stored) {
    PoseSheet sheet(rig, 1.15, false, 520, 560, 262, 545 - kSpeakerHeight, {0, -9});
    sheet.setStoredScale(stored);
    sheet.setProp([thumps](cairo_t* cr, double x, double y, int frame) {
        speaker(cr, x, y + kSpeakerHeight, frame < static_cast<int>(thumps.size()) ? thumps[frame] : 0);
    });
    return sheet;
}

std::vector<Pose> gfSing(Lane lane) {
    std::vector<Pose> poses = cast::sing(lane, 8, false);
    for (Pose& p : poses) {
        p.front = {p.front.shoulder + 0.6, 1.2}; // no mic: both hands up
    }
    return poses;
}

std::vector<Pose> hairFrames(int frames, bool landing) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p = sway(1, 1);
        p.hairSwing = landing ? -1.0 * std::cos(i * 0.9) * std::exp(-0.35 * i) : -1.0 + 0.15 * (i % 2);
        p.eyes = Rig::Eyes::Wince;
        p.mouth = Rig::Mouth::Oh;
        poses.push_back(p);
    }
    return poses;
}

std::vector<Pose> sadFrames(int frames) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p;
        p.eyes = Rig::Eyes::Worried;
        p.mouth = Rig::Mouth::Frown;
        p.headTilt = 0.25 + 0.03 * std::sin(i * 0.8);
        p.crouch = 0.12;
        p.front = {0.9, 1.9};
        p.back = {-0.3, 1.6};
        p.sweat = i % 4 < 2;
        poses.push_back(p);
    }
    return poses;
}

std::vector<Pose> cheerFrames(int frames) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p;
        p.front = {2.3, 0.4};
        p.back = {-2.4, -0.3};
        p.eyes = Rig::Eyes::Happy;
        p.mouth = Rig::Mouth::Wide;
        p.lift = i < 4 ? 12 - 3 * i : 0;
        poses.push_back(p);
    }
    return poses;
}

std::vector<Pose> fearFrames(int frames) {
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i) {
        Pose p = sadFrames(1).front();
        p.mouth = Rig::Mouth::Grit;
        p.lean = i % 2 == 0 ? -4 : 4;
        p.front = {1.8, 2.2};
        poses.push_back(p);
    }
    return poses;
}

} // namespace

void drawDancer(const ArtOutput& out) {
    const Rig rig(cast::dancerLook());
    const PoseSheet sheet = dancerSheet(rig, danceThumps(), kDancerStored);
    Atlas atlas;
    atlas.addAnimation("GF Dancing Beat", sheet.frames({0, -9}, danceFrames()));
    atlas.addAnimation("GF Dancing Beat Hair blowing", sheet.frames({45, -8}, hairFrames(4, false)));
    atlas.addAnimation("GF Dancing Beat Hair Landing", sheet.frames({0, -9}, hairFrames(12, true)));
    atlas.addAnimation("gf sad", sheet.frames({-2, -2}, sadFrames(14)));
    atlas.addAnimation("GF Cheer", sheet.frames({0, 0}, cheerFrames(10)));
    atlas.addAnimation("GF left note", sheet.frames({0, -19}, gfSing(Lane::Left)));
    atlas.addAnimation("GF Right Note", sheet.frames({0, -20}, gfSing(Lane::Right)));
    atlas.addAnimation("GF Up Note", sheet.frames({0, 4}, gfSing(Lane::Up)));
    atlas.addAnimation("GF Down Note", sheet.frames({0, -20}, gfSing(Lane::Down)));
    atlas.addAnimation("GF FEAR", sheet.frames({-2, -17}, fearFrames(6)));
    out.atlas(atlas, Library::Shared, "GF_assets");
}

void drawDancerTitle(const ArtOutput& out) {
    const Rig rig(cast::dancerLook());
    // The loading screen this build never shows: kept at full size.
    const PoseSheet sheet = dancerSheet(rig, danceThumps(), 1);
    Atlas atlas;
    atlas.addAnimation("gfDance", sheet.frames({0, -9}, danceFrames()));
    out.atlas(atlas, Library::Default, "gfDanceTitle");
}

void drawMenuCharacters(const ArtOutput& out) {
    // Every frame the same size: the menu sizes all three from the first one.
    constexpr int kSize = 500;
    const Rig player(cast::playerLook());
    const Rig dancer(cast::dancerLook());
    const Rig zev(cast::zevLook());
    // Feet placed so that each stands on the bottom of the 400-px band in its slot and scale
    // (middle slot 0.9 with the origin at the frame centre; left slot 0.7; right slot 0.75).
    PoseSheet playerSheet(player, 1.2, true, kSize, kSize, 250, 420, {0, 0});
    PoseSheet zevSheet(zev, 0.95, false, kSize, kSize, 250, 470, {0, 0});
    PoseSheet dancerSheet(dancer, 0.8, false, kSize, kSize, 250, 480 - 0.8 * kSpeakerHeight, {0, 0});
    for (PoseSheet* sheet : {&playerSheet, &zevSheet, &dancerSheet}) sheet->setStoredScale(kMenuCastStored);
    const std::vector<double> thumps = danceThumps();
    dancerSheet.setProp([thumps](cairo_t* cr, double x, double y, int frame) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.8, 0.8);
        speaker(cr, 0, kSpeakerHeight, thumps[frame % 30]);
        cairo_restore(cr);
    });

    Atlas atlas;
    atlas.addAnimation("BF-Idle-dance-white", playerSheet.frames({0, 0}, cast::idleDance(14, false)));
    std::vector<Pose> hey;
    for (int i = 0; i < 12; ++i) {
        Pose p = cast::restPose();
        p.front = {2.3, 0.35};
        p.eyes = Rig::Eyes::Happy;
        p.mouth = Rig::Mouth::Wide;
        p.lift = i < 3 ? 10 - 3 * i : 0;
        p.glow = i < 4 ? 0.5 - 0.12 * i : 0;
        hey.push_back(p);
    }
    atlas.addAnimation("BF-HEY--", playerSheet.frames({0, 0}, hey));
    std::vector<Pose> dance = danceFrames();
    dance.pop_back();
    atlas.addAnimation("GF-Dancing-Beat-WHITE", dancerSheet.frames({0, 0}, dance));
    std::vector<Pose> zevIdle = cast::idleDance(14, true);
    for (Pose& p : zevIdle)
        p.back = {-0.5, 2.2};
    atlas.addAnimation("Zev Idle_", zevSheet.frames({0, 0}, zevIdle));
    out.atlas(atlas, Library::Default, "campaign_menu_UI_characters");
}

} // namespace assetgen

namespace assetgen {

// Background crowds of stages this build never shows: a lone dancer, and a pixel group of three.
void drawBackgroundDancers(const ArtOutput& out) {
    Rig::Look pink = cast::dancerLook();
    pink.hair = Color::hex(0xff7ab8);
    pink.top = Color::hex(0xff4a9a);
    pink.topTrim = Color::hex(0xffd0e8);
    const Rig dancer(pink);
    const PoseSheet sheet(dancer, 1.0, false, 360, 420, 180, 405, {0, 0});
    std::vector<Pose> dance = danceFrames();
    dance.pop_back();
    Atlas limo;
    limo.addAnimation("bg dancer sketch PINK", sheet.frames({0, 0}, dance));
    out.atlas(limo, Library::Default, "limo/limoDancer");

    const Rig girls[3] = {Rig(cast::dancerLook()), Rig(pink), Rig(cast::rivalLook())};
    auto group = [&](bool dissuaded) {
        std::vector<Canvas> frames;
        for (int i = 0; i < 30; ++i) {
            Canvas canvas(120, 80);
            cairo_set_antialias(canvas.cr(), CAIRO_ANTIALIAS_NONE);
            for (int g = 0; g < 3; ++g) {
                Pose p = sway(i < 15 ? -1 : 1, (i % 15) / 14.0);
                if (dissuaded) {
                    p.eyes = Rig::Eyes::Worried;
                    p.mouth = Rig::Mouth::Frown;
                    p.front = {0.3, 0.3};
                    p.back = {-0.3, 0.3};
                }
                girls[g].draw(canvas.cr(), p, 25 + g * 35, 78, 0.22, g == 2);
            }
            frames.push_back(std::move(canvas));
        }
        return frames;
    };
    Atlas freaks;
    freaks.addAnimation("BG girls group", group(false));
    freaks.addAnimation("BG fangirls dissuaded", group(true));
    out.atlas(freaks, Library::Default, "weeb/bgFreaks");
}

} // namespace assetgen
