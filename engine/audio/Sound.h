#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Basic.h"
#include "engine/audio/Mixer.h"

namespace flx {

class Tween;

// One playable sound or music track. A sound that holds no asset (never loaded, or its
// file was missing) is empty: playing, pausing and seeking it change nothing audible.
//
// Its time is the one read from the mixer at its last update; sounds of G::sound's list (and the
// music) update once per engine step, before the state does, so time stays constant within a step.
class Sound : public Basic {
public:
    Sound() = default;
    ~Sound() override;

    // Loads the asset in place of what the sound held, resetting time, volume, pause state, fade and
    // onComplete. A missing or unreadable file gives one trace line and an empty sound.
    Sound& loadEmbedded(const std::string& id, bool looped = false, bool autoDestroy = false,
                        std::function<void()> onComplete = {});

    // Already playing and not forced: nothing. Paused: resumes at the stored time. Otherwise starts
    // at startTime (ms).
    Sound& play(bool forceRestart = false, double startTime = 0);
    // Stores the position and holds the sound; resume() goes on from there.
    void pause();
    void resume();
    // Stops and rewinds to 0; an auto-destroying sound is destroyed.
    void stop();

    // Milliseconds: the position read at the last update (or as set).
    double time() const { return time_; }
    // While playing: restarts there. Otherwise stores it for the next resume.
    void setTime(double ms);
    double length() const;
    bool playing() const { return playing_; }
    bool paused() const { return paused_; }
    bool empty() const { return !voice_; }
    // The id last loaded, kept when its file was missing ("" before any load).
    const std::string& assetId() const { return assetId_; }

    double volume() const { return volume_; }
    void setVolume(double volume);

    // Plays if not playing and moves the volume from `from` to `to` over `duration` seconds.
    void fadeIn(double duration = 1, double from = 0, double to = 1);
    void fadeOut(double duration = 1, double to = 0);

    bool looped = false;
    bool autoDestroy = false;
    // Survives state switches (the music track is persistent).
    bool persist = false;
    // Called at the end: once for a plain sound, at every loop end for a looped one (which then
    // plays on from 0).
    std::function<void()> onComplete;

    // Refreshes time from the mixer, calls onComplete when an end was reached, follows the global
    // volume.
    void update(double elapsed) override;
    void destroy() override;

    // Reapplies the volume after a change of the global volume or mute.
    void updateVolume();
    // Pausing for focus loss: remembers whether the game had paused the sound itself.
    void onFocusLost();
    void onFocus();

private:
    void release();
    void startAt(double ms);
    // Stops the channel; with resetPosition, rewinds and forgets a pause.
    void cleanup(bool destroySound, bool resetPosition);
    void handleCompletion();
    void cancelFade();
    std::int64_t toFrames(double ms) const;
    double toMs(std::int64_t frames) const;

    std::shared_ptr<Mixer> mixer_;
    Mixer::VoicePtr voice_;
    std::string assetId_;
    double lengthMs_ = 0;
    double time_ = 0;
    double volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool pausedBeforeFocusLoss_ = false;
    bool voiceLooped_ = false;
    int completionsSeen_ = 0;
    // Counters that tell a completion handler's own actions apart from what follows it.
    unsigned controlChanges_ = 0;
    unsigned loads_ = 0;
    std::shared_ptr<Tween> fade_;
};

} // namespace flx
