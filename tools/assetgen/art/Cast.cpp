/*
 * Builds character looks and poses as plain values, with no shared state. singPose() and
 * idlePose() start from restPose(), and missPose() reworks a weak singPose(), so a change to the
 * rest pose reaches the three of them. The list functions at the end turn a frame number into a
 * strength, shake or time and call these once per frame. Held frames get identical poses, which
 * lets an atlas store their drawing once.
 */
#include "art/Cast.h"

#include <algorithm>
#include <cmath>

namespace assetgen::cast {

using paint::Color;

Rig::Look playerLook() {
    Rig::Look look;
    look.skin = Color::hex(0xffd9b8);
    look.hair = Color::hex(0x2ec4d6);
    look.top = Color::hex(0xff8a2a);
    look.topTrim = Color::hex(0xfff2d6);
    look.bottom = Color::hex(0x2b3a7e);
    look.shoes = Color::hex(0xe8364e);
    look.eye = Color::hex(0x2a6bd1);
    look.hair_ = Rig::Hair::Spiky;
    look.height = 320;
    return look;
}

Rig::Look dancerLook() {
    Rig::Look look;
    look.skin = Color::hex(0xffe0c8);
    look.hair = Color::hex(0xd8327a);
    look.top = Color::hex(0xffd23f);
    look.topTrim = Color::hex(0xff9f1c);
    look.bottom = Color::hex(0xffe0c8);
    look.shoes = Color::hex(0x7a2a8a);
    look.eye = Color::hex(0x6b2fb3);
    look.hair_ = Rig::Hair::Long;
    look.mic = false;
    look.dress = true;
    look.height = 310;
    return look;
}

Rig::Look zevLook() {
    Rig::Look look;
    look.skin = Color::hex(0xa98bf0);
    look.hair = Color::hex(0xffe45c);
    look.top = Color::hex(0x24245e);
    look.topTrim = Color::hex(0xffe45c);
    look.bottom = Color::hex(0x16163a);
    look.shoes = Color::hex(0xf2f2ff);
    look.eye = Color::hex(0x22c9a0);
    look.hair_ = Rig::Hair::Antennae;
    look.stars = true;
    look.height = 430;
    look.headRatio = 0.32;
    look.outline = 7;
    return look;
}

// Starts from zevLook(), so the eye colour, hair shape, height, head ratio and outline follow
// changes made there.
Rig::Look altZevLook() {
    Rig::Look look = zevLook();
    look.skin = Color::hex(0x8fe3c0);
    look.hair = Color::hex(0xff7a3d);
    look.top = Color::hex(0xe83f5b);
    look.topTrim = Color::hex(0xfff1a8);
    look.bottom = Color::hex(0x39406b);
    look.shoes = Color::hex(0xffd23f);
    look.shades = true;
    look.stars = false;
    return look;
}

Rig::Look rivalLook() {
    Rig::Look look;
    look.skin = Color::hex(0xf7cfa8);
    look.hair = Color::hex(0xf07a2a);
    look.top = Color::hex(0xf4f4f4);
    look.topTrim = Color::hex(0x3fbf5f);
    look.bottom = Color::hex(0x4a4a58);
    look.shoes = Color::hex(0x3fbf5f);
    look.eye = Color::hex(0x2f8f3f);
    look.hair_ = Rig::Hair::Headband;
    look.height = 320;
    return look;
}

Rig::Look elderLook() {
    Rig::Look look;
    look.skin = Color::hex(0xf2c9a0);
    look.hair = Color::hex(0x3a2a5a);
    look.top = Color::hex(0xb23a48);
    look.topTrim = Color::hex(0x2a2a3a);
    look.bottom = Color::hex(0x2a2a3a);
    look.shoes = Color::hex(0x2a2a3a);
    look.eye = Color::hex(0x3a2a5a);
    look.hair_ = Rig::Hair::Bob;
    return look;
}

// The arm pairs are shoulder, then elbow. idlePose() repeats the back arm's -0.2 and 0.45 as its
// base values, so change them together.
Rig::Pose restPose() {
    Rig::Pose pose;
    pose.front = {0.55, 1.9}; // mic held by the chin
    pose.back = {-0.2, 0.45};
    return pose;
}

namespace {

// +1 when the screen direction is the figure's forward.
double forwardSign(Lane lane, bool facingLeft) {
    // For a figure facing left, Lane::Left gives -(-1) = +1, a forward lean, and Lane::Right gives
    // -1.
    const double screen = lane == Lane::Left ? -1 : 1;
    return facingLeft ? -screen : screen;
}

} // namespace

Rig::Pose singPose(Lane lane, double strength, bool facingLeft) {
    Rig::Pose pose = restPose();
    // Of the strengths sing() uses, 1.18 and 1.08 open the mouth wide; 1.02 and the held 1.0 do
    // not.
    pose.mouth = strength > 1.05 ? Rig::Mouth::Wide : Rig::Mouth::Open;
    const double s = strength;
    switch (lane) {
    case Lane::Left:
    case Lane::Right: {
        const double f = forwardSign(lane, facingLeft);
        pose.lean = f * 26 * s;
        pose.bodyTilt = f * 0.09 * s;
        pose.headTilt = f * 0.12 * s;
        pose.spread = 0.8;
        pose.back = f > 0 ? Rig::Arm{1.75 * s, -0.25} : Rig::Arm{-1.5 * s, 0.2};
        // A forward lean keeps the rest pose's front arm; leaning backward replaces it.
        if (f < 0) pose.front = {0.2, 2.4};
        break;
    }
    case Lane::Up:
        pose.stretch = 1 + 0.08 * s;
        pose.lift = 6 * s;
        pose.headTilt = -0.32 * s;
        pose.headLift = 4 * s;
        // The cap stops the overshoot frames from raising the shoulder past 1.6 + 1.15 = 2.75,
        // while a miss at 0.55 reaches about 2.23.
        pose.front = {1.6 + 1.15 * std::min(1.0, s), -0.05}; // the mic thrown up high
        pose.back = {-0.5, -0.5};
        break;
    case Lane::Down:
        pose.crouch = 0.62 * s;
        pose.headTilt = 0.28 * s;
        // Positive lean is the figure's forward, so no lane sign is needed here.
        pose.lean = 10 * s;
        pose.spread = 1.0;
        pose.back = {0.75, 0.55};
        pose.front = {0.35, 2.1};
        break;
    }
    return pose;
}

Rig::Pose missPose(Lane lane, double shake, bool facingLeft) {
    // The weak strength keeps the lane readable. The shake is added to its lean rather than
    // replacing it: a forward miss leans 26 * 0.55 = 14.3, and shakes of 1 and -1 move that to
    // 19.3 and 9.3.
    Rig::Pose pose = singPose(lane, 0.55, facingLeft);
    pose.tint = 1;
    pose.eyes = Rig::Eyes::Worried;
    pose.mouth = shake > 0.5 ? Rig::Mouth::Grit : Rig::Mouth::Frown;
    pose.sweat = true;
    pose.lean += shake * 5;
    pose.headTilt += 0.05 * shake;
    return pose;
}

Rig::Pose idlePose(double t) {
    Rig::Pose pose = restPose();
    // Zero at t = 0, about 0.76 near t = 0.07, and below 0.01 at t = 1, so the bounce starts and
    // ends close to rest.
    const double dip = std::exp(-5 * t) * (1 - std::exp(-28 * t)) * 1.25; // quick drop, slow rise
    pose.crouch = 0.28 * dip;
    pose.headTilt = 0.16 * dip - 0.03;
    pose.lean = 4 * dip;
    pose.back.shoulder = -0.2 + 0.35 * dip;
    pose.back.elbow = 0.45 + 0.5 * dip;
    pose.hairSwing = 0.4 * dip;
    return pose;
}

// An unlooped dance needs at least two frames, because its time is divided by frames - 1.
std::vector<Rig::Pose> idleDance(int frames, bool looped) {
    std::vector<Rig::Pose> poses;
    for (int i = 0; i < frames; ++i) {
        // Drawn on twos, like hand animation: pairs of frames share a drawing (and a region).
        const int held = i / 2 * 2;
        // Unlooped, 14 frames run t from 0 to 12/13. Looped, the cosine takes t from 0 up towards
        // 1 and back, and 1 - t below turns that into settled, dipped, settled: frame 0 uses
        // idlePose(1), frames 6 to 9 about idlePose(0.05), and the last pair leads back to the
        // start.
        const double t =
            looped ? 0.5 - 0.5 * std::cos(2 * M_PI * held / frames) : double(held) / (frames - 1);
        poses.push_back(looped ? idlePose(1 - t) : idlePose(t));
    }
    return poses;
}

std::vector<Rig::Pose> sing(Lane lane, int frames, bool facingLeft) {
    std::vector<Rig::Pose> poses;
    // Overshoot for the first three frames; from the fourth on the pose is constant, so 8 frames
    // need four drawings.
    const double strengths[] = {1.18, 1.08, 1.02};
    for (int i = 0; i < frames; ++i)
        poses.push_back(singPose(lane, i < 3 ? strengths[i] : 1.0, facingLeft));
    return poses;
}

std::vector<Rig::Pose> miss(Lane lane, int frames, bool facingLeft, bool looped) {
    std::vector<Rig::Pose> poses;
    for (int i = 0; i < frames; ++i) {
        // Looped, the sign flips after two frames (1, 1, -1, -1), so a multiple of four frames
        // repeats evenly. Unlooped, it goes 1, -1, 1, -1 and then stays at 0, where missPose()
        // shows the frown.
        const double shake = looped ? ((i / 2) % 2 == 0 ? 1 : -1) : (i < 4 ? (i % 2 == 0 ? 1 : -1) : 0);
        poses.push_back(missPose(lane, shake, facingLeft));
    }
    return poses;
}

} // namespace assetgen::cast
