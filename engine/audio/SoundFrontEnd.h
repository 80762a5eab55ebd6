#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Group.h"
#include "engine/audio/Sound.h"

namespace flx {

class AudioDevice;
class Save;
class Keyboard;
class Mixer;
class VirtualAudioDevice;

enum class AudioDeviceKind {
    Automatic, // the virtual device under FLX_BACKEND=headless, else the sound card
    Virtual,
    Sdl,
};

// Everything that sounds (G::sound): the music track, the managed list of sounds, the global volume
// and mute, and the audio device with its mixer.
class SoundFrontEnd {
public:
    SoundFrontEnd();
    ~SoundFrontEnd();

    // Opens the device and its mixer (again). Without a sound card the game runs silently: sounds
    // still keep time, advanced by the engine's steps. Called by the backends at start; the first
    // sound loaded opens the automatic choice when nobody did.
    void init(AudioDeviceKind kind = AudioDeviceKind::Automatic);
    // Destroys every sound, the music too, and closes the device.
    void shutdown();

    // Null until the first playMusic; a stopped track stays.
    std::shared_ptr<Sound> music;
    // Sounds updated every step (time, completion, global volume) and destroyed at a state switch
    // unless persistent.
    TypedGroup<Sound> list;

    // Replaces the music track: stops the old one, loads the new one (its old onComplete gone),
    // sets the volume, marks it persistent and plays.
    std::shared_ptr<Sound> playMusic(const std::string& id, double volume = 1, bool looped = true);
    // Plays a sound once; it is in the list, destroyed at its end, stopped at the next state switch.
    std::shared_ptr<Sound> play(const std::string& id, double volume = 1);
    // A sound in the list, not yet playing.
    std::shared_ptr<Sound> load(const std::string& id, double volume = 1, bool looped = false);

    double volume() const { return volume_; }
    void setVolume(double volume);
    bool muted() const { return muted_; }
    void setMuted(bool muted);
    // Global volume x (muted ? 0 : 1): what every sound's own volume is multiplied by.
    double effectiveVolume() const { return muted_ ? 0.0 : volume_; }
    // The volume keys: unmute and change by `amount` (rounded to tenths, within 0..1) / toggle mute.
    void changeVolume(double amount);
    void toggleMuted();

    // Every playing sound and the music held (focus lost) and let go again; a sound the game had
    // paused itself stays paused.
    void pause();
    void resume();

    // Once per engine step, before the state's update: music and list refresh their time, the
    // volume keys are read.
    void update(double elapsed);
    // Headless only: the virtual device mixes this much audio (called once per frame by the backend;
    // opens the virtual device when no device is open yet).
    void advanceVirtualDevice(double seconds);
    // At a state switch: destroys every sound of the managed list that is not persistent (with
    // force: every one, and the music).
    void destroySounds(bool force = false);

    // PLUS / MINUS (and numpad) change the volume by 0.1, ZERO toggles mute, on release. True when
    // one of them acted.
    bool handleVolumeKeys(const Keyboard& keys);
    // Called after a volume key has acted and its values are in the record (the game's volume tray,
    // which flushes the record when it hides). Without one the record is flushed at once (by the
    // save's writer thread).
    std::function<void()> onVolumeKey;
    // Writes "volume" and "mute" into the record.
    void recordSettings(Save& save) const;
    // Writes "volume" and "mute" into the record and flushes it (by the save's writer thread).
    void saveSettings(Save& save) const;
    // Takes "volume" and "mute" from the record where present.
    void loadSettings(const Save& save);

    // The mixer sounds are loaded into (opening the automatic device first when needed).
    std::shared_ptr<Mixer> mixer();
    // The virtual device when that is the one in use, else null.
    VirtualAudioDevice* virtualDevice() const { return virtual_; }

private:
    void applyVolume();
    std::shared_ptr<Sound> addToList(const std::string& id, double volume, bool looped, bool autoDestroy);

    std::unique_ptr<AudioDevice> device_;
    std::shared_ptr<Mixer> mixer_;
    VirtualAudioDevice* virtual_ = nullptr;
    // No sound card: the virtual device stands in and the engine's steps advance it.
    bool silentFallback_ = false;
    double volume_ = 1;
    bool muted_ = false;
};

} // namespace flx
