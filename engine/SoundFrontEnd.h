#pragma once

// PLACEHOLDER interface, to be completed by the sound work (music, one-shots, the managed list,
// global volume and mute, the audio device).

namespace flx {

class SoundFrontEnd {
public:
    // Once per engine step, before the state's update: sounds refresh their time from the mixer.
    void update(double elapsed);
    // Headless only: the virtual device mixes this much audio (called once per frame by the backend).
    void advanceVirtualDevice(double seconds);
    // At a state switch: destroys every sound of the managed list that is not persistent.
    void destroySounds();
};

} // namespace flx
