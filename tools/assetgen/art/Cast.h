#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Rig.h"

// The game's characters: their looks, their poses, and the frames of their animations.
namespace assetgen::cast {

Rig::Look playerLook();      // "bf": teal spikes, orange hoodie, faces the opponent (left)
Rig::Look dancerLook();      // "gf": long magenta hair, dress, dances on a speaker
Rig::Look zevLook();         // "zev": the cosmic singer with star antennae
Rig::Look altZevLook();      // "altzev": his daytime outfit, shades
Rig::Look rivalLook();       // "pico": ginger hair, headband
Rig::Look elderLook();       // "dad" (icons only)

enum class Lane { Left, Down, Up, Right };

Rig::Pose restPose();
// A sing pose toward a lane, in screen terms (Left leans to the left of the screen whatever the
// figure's facing). strength 1 is the held pose; the first frames overshoot.
Rig::Pose singPose(Lane lane, double strength, bool facingLeft);
Rig::Pose missPose(Lane lane, double shake, bool facingLeft);
// One step of a bounce on the beat, t in [0, 1].
Rig::Pose idlePose(double t);

// A character atlas in the making: every frame is the reference frame (the first animation's size)
// with the figure moved by the animation's draw offset minus the reference offset, so the offsets
// the game applies keep the figure in place.
class Sheet {
public:
    struct Offset {
        double x = 0, y = 0;
    };
    using Prop = std::function<void(cairo_t*, double footX, double footY, int frame)>;

    Sheet(const Rig& rig, double scale, bool facingLeft, int width, int height, double footX, double footY,
          Offset reference)
        : rig_(rig), scale_(scale), facingLeft_(facingLeft), width_(width), height_(height), footX_(footX),
          footY_(footY), reference_(reference) {}

    void setProp(Prop prop) { prop_ = std::move(prop); }
    void setPixelArt(bool on) { pixelArt_ = on; }

    std::vector<Canvas> frames(Offset offset, const std::vector<Rig::Pose>& poses) const;

    bool facingLeft() const { return facingLeft_; }

private:
    const Rig& rig_;
    double scale_;
    bool facingLeft_;
    int width_, height_;
    double footX_, footY_;
    Offset reference_;
    Prop prop_;
    bool pixelArt_ = false;
};

// Pose lists for the usual animations.
std::vector<Rig::Pose> idleDance(int frames, bool looped);
std::vector<Rig::Pose> sing(Lane lane, int frames, bool facingLeft);
std::vector<Rig::Pose> miss(Lane lane, int frames, bool facingLeft, bool looped);

}  // namespace assetgen::cast
