#include "engine/audio/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/G.h"
#include "engine/input/Keyboard.h"
#include "engine/audio/Mixer.h"
#include "engine/system/Save.h"
#include "engine/core/Trace.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/VirtualAudioDevice.h"

namespace flx {

SoundFrontEnd G::sound;

namespace {

bool headlessBackend() {
    const char* backend = std::getenv("FLX_BACKEND");
    return backend && std::string_view(backend) == "headless";
}

} // namespace

SoundFrontEnd::SoundFrontEnd() = default;

SoundFrontEnd::~SoundFrontEnd() {
    // The device keeps a plain pointer to the mixer, so it has to let go before the mixer can be
    // destroyed. init and shutdown keep the same order.
    if (device_) device_->stop();
    if (mixer_) mixer_->stopWorker();
}

void SoundFrontEnd::init(AudioDeviceKind kind) {
    if (device_) device_->stop();
    if (mixer_) mixer_->stopWorker();
    device_.reset();
    virtual_ = nullptr;
    silentFallback_ = false;

    if (kind == AudioDeviceKind::Automatic) kind = headlessBackend() ? AudioDeviceKind::Virtual : AudioDeviceKind::Sdl;
    if (kind == AudioDeviceKind::Sdl) {
        auto sdl = std::make_unique<SdlAudioDevice>();
        std::string error;
        if (sdl->open(SdlAudioDevice::SampleFormat::Float32, &error)) {
            FLX_TRACE("audio device: " + sdl->describe());
            device_ = std::move(sdl);
        } else {
            FLX_TRACE("no audio device (" + error + "): the game runs without sound");
            silentFallback_ = true;
        }
    }
    // Reached when the virtual device was chosen and when the sound card failed to open.
    // silentFallback_ tells the two apart and decides whether update or advanceVirtualDevice moves
    // the clock.
    if (!device_) {
        auto virtualDevice = std::make_unique<VirtualAudioDevice>();
        virtual_ = virtualDevice.get();
        device_ = std::move(virtualDevice);
    }
    // The mixer takes the device's actual rate, which may differ from the requested one. Sounds
    // loaded before a second init keep the old mixer through their own shared pointer.
    mixer_ = std::make_shared<Mixer>(device_->rate());
    if (device_->needsDecoderThread()) mixer_->startWorker();
    device_->start(*mixer_);
}

void SoundFrontEnd::shutdown() {
    // Sounds go first, while the mixer holding their voices is still running. Volume and mute are
    // kept for a later init.
    destroySounds(true);
    if (device_) device_->stop();
    if (mixer_) mixer_->stopWorker();
    device_.reset();
    mixer_.reset();
    virtual_ = nullptr;
    silentFallback_ = false;
}

std::shared_ptr<Mixer> SoundFrontEnd::mixer() {
    if (!mixer_) init();
    return mixer_;
}

std::shared_ptr<Sound> SoundFrontEnd::playMusic(const std::string& id, double volume, bool looped) {
    // A live music object is reused, so anyone holding the pointer from an earlier call sees the
    // new track.
    if (!music || music->destroyed()) music = std::make_shared<Sound>();
    else music->stop();
    music->loadEmbedded(id, looped);
    // Must follow the load, which resets the sound's volume to 1. addToList keeps the same order.
    music->setVolume(volume);
    music->persist = true;
    music->play();
    return music;
}

std::shared_ptr<Sound> SoundFrontEnd::addToList(const std::string& id, double volume, bool looped,
                                                bool autoDestroy) {
    auto sound = std::make_shared<Sound>();
    sound->loadEmbedded(id, looped, autoDestroy);
    sound->setVolume(volume);
    list.add(sound);
    return sound;
}

std::shared_ptr<Sound> SoundFrontEnd::play(const std::string& id, double volume) {
    auto sound = addToList(id, volume, false, true);
    sound->play();
    return sound;
}

std::shared_ptr<Sound> SoundFrontEnd::load(const std::string& id, double volume, bool looped) {
    return addToList(id, volume, looped, false);
}

void SoundFrontEnd::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    applyVolume();
}

void SoundFrontEnd::setMuted(bool muted) {
    // volume_ stays untouched, so unmuting brings the former level back.
    muted_ = muted;
    applyVolume();
}

void SoundFrontEnd::changeVolume(double amount) {
    // Needs no applyVolume of its own because setVolume below applies both values. From 0.33, an
    // amount of 0.1 gives 0.43, which rounds to 0.4; from 1 it gives 1.1, clamped back to 1.
    muted_ = false;
    // Tenths, so that ten presses up from 0 give exactly 1.
    setVolume(std::round((volume_ + amount) * 10.0) / 10.0);
}

void SoundFrontEnd::toggleMuted() { setMuted(!muted_); }

void SoundFrontEnd::applyVolume() {
    if (music) music->updateVolume();
    list.forEach([](const std::shared_ptr<Sound>& sound) { sound->updateVolume(); });
}

void SoundFrontEnd::pause() {
    if (music) music->onFocusLost();
    list.forEachExists([](const std::shared_ptr<Sound>& sound) { sound->onFocusLost(); });
}

void SoundFrontEnd::resume() {
    if (music) music->onFocus();
    list.forEachExists([](const std::shared_ptr<Sound>& sound) { sound->onFocus(); });
}

void SoundFrontEnd::update(double elapsed) {
    // Advanced before the sounds update, so they read the new position in this same step.
    if (silentFallback_ && virtual_) virtual_->advance(elapsed);
    if (music && music->exists) music->update(elapsed);
    list.update(elapsed);
    // Auto-destroyed sounds leave the list at once rather than at the next switch.
    const auto gone = [](const std::shared_ptr<Sound>& sound) { return sound && sound->destroyed(); };
    // The loop walks a copy because it removes from the list, and this test spares the copy on
    // steps where nothing was destroyed.
    if (std::any_of(list.members.begin(), list.members.end(), gone))
        for (const auto& sound : std::vector(list.members))
            if (gone(sound)) list.remove(sound, true);
    if (!handleVolumeKeys(G::keys)) return;
    recordSettings(G::save);
    if (onVolumeKey) onVolumeKey();
    else G::save.flushSoon();
}

void SoundFrontEnd::advanceVirtualDevice(double seconds) {
    // Only the headless backend calls this, from its first frame on: it wants the virtual device.
    if (!device_) init(AudioDeviceKind::Virtual);
    // The silent fallback is left out because update already advances it; doing both would count
    // the time twice.
    if (virtual_ && !silentFallback_) virtual_->advance(seconds);
}

void SoundFrontEnd::destroySounds(bool force) {
    if (music && (force || !music->persist)) {
        music->destroy();
        music.reset();
    }
    // Iterates over a copy since the body removes entries; null slots are skipped.
    for (const auto& sound : std::vector(list.members)) {
        if (!sound || (!force && sound->persist)) continue;
        sound->destroy();
        list.remove(sound, true);
    }
}

bool SoundFrontEnd::handleVolumeKeys(const Keyboard& keys) {
    if (!keys.enabled) return false;
    // One action per call: if several of these keys are released together, zero wins over plus,
    // and plus over minus.
    if (keys.anyJustReleased({KeyCode::ZERO, KeyCode::NUMPADZERO})) toggleMuted();
    else if (keys.anyJustReleased({KeyCode::PLUS, KeyCode::NUMPADPLUS})) changeVolume(0.1);
    else if (keys.anyJustReleased({KeyCode::MINUS, KeyCode::NUMPADMINUS})) changeVolume(-0.1);
    else return false;
    return true;
}

// The two are stored apart: muted at 0.6 is recorded as 0.6 and true, so the level survives a
// restart.
void SoundFrontEnd::recordSettings(Save& save) const {
    save.data()["volume"] = volume_;
    save.data()["mute"] = muted_;
}

void SoundFrontEnd::saveSettings(Save& save) const {
    recordSettings(save);
    // The volume keys work on every screen, during a song too: the disk must not hold a frame up.
    save.flushSoon();
}

void SoundFrontEnd::loadSettings(const Save& save) {
    const auto& data = save.data();
    if (!data.is_object()) return;
    // A missing value or one of the wrong type leaves the current setting alone, and an
    // out-of-range number is clamped, so 1.7 loads as 1.
    if (const auto it = data.find("volume"); it != data.end() && it->is_number()) setVolume(it->get<double>());
    if (const auto it = data.find("mute"); it != data.end() && it->is_boolean()) setMuted(it->get<bool>());
}

} // namespace flx
