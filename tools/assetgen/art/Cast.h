#pragma once

#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Rig.h"

// The game's characters: their looks, their poses, and the frames of their animations.
namespace assetgen::cast {

Rig::Look playerLook(); // "bf": teal spikes, orange hoodie, faces the opponent (left)
Rig::Look dancerLook(); // "gf": long magenta hair, dress, dances on a speaker
Rig::Look zevLook();    // "zev": the cosmic singer with star antennae
Rig::Look altZevLook(); // "altzev": his daytime outfit, shades
Rig::Look rivalLook();  // "pico": ginger hair, headband
Rig::Look elderLook();  // "dad" (icons only)

enum class Lane { Left, Down, Up, Right };

Rig::Pose restPose();
// A sing pose toward a lane, in screen terms (Left leans to the left of the screen whatever the
// figure's facing). strength 1 is the held pose; the first frames overshoot.
Rig::Pose singPose(Lane lane, double strength, bool facingLeft);
Rig::Pose missPose(Lane lane, double shake, bool facingLeft);
// One step of a bounce on the beat, t in [0, 1].
Rig::Pose idlePose(double t);

// Pose lists for the usual animations.
std::vector<Rig::Pose> idleDance(int frames, bool looped);
std::vector<Rig::Pose> sing(Lane lane, int frames, bool facingLeft);
std::vector<Rig::Pose> miss(Lane lane, int frames, bool facingLeft, bool looped);

} // namespace assetgen::cast
