#pragma once

namespace flx {

class Mixer;

// Where the mixed sound goes. A device decides its rate when it opens; the mixer is made for that
// rate and handed over to be pulled from.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Frames per second the device plays.
    virtual int rate() const = 0;
    // Starts pulling from the mixer; the mixer outlives the device's use of it (until stop()).
    virtual void start(Mixer& mixer) = 0;
    virtual void stop() = 0;
    // Devices that play in real time need the mixer's decoder thread; others decode on demand.
    virtual bool needsDecoderThread() const = 0;
};

} // namespace flx
