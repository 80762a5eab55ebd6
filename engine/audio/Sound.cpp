/*
 * Plays one Ogg asset through a voice in the shared mixer, and turns the mixer's frame counts into
 * milliseconds, completion calls and volume. Loading builds the voice. Every start, whether from
 * play, resume, a seek or a loop end, goes through startAt, and every halt short of a release goes
 * through cleanup. Ends are found by polling: update compares the mixer's completion count with
 * the last one seen, so onComplete runs inside update. Counters of loads and control calls let the
 * completion code tell what the handler itself did.
 */
#include "engine/audio/Sound.h"

#include <algorithm>
#include <cmath>

#include "engine/system/Assets.h"
#include "engine/audio/SoundCache.h"
#include "engine/G.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"

namespace flx {

Sound::~Sound() { release(); }

// The fade goes first because its callback sets this sound's volume. The voice is removed while
// mixer_ is still held. Time, volume and asset id are left for the callers to reset.
void Sound::release() {
    cancelFade();
    if (mixer_ && voice_) mixer_->removeVoice(voice_);
    voice_.reset();
    mixer_.reset();
    lengthMs_ = 0;
    playing_ = false;
}

Sound& Sound::loadEmbedded(const std::string& id, bool loop, bool destroyAtEnd, std::function<void()> handler) {
    release();
    ++loads_;
    assetId_ = id;
    time_ = 0;
    volume_ = 1;
    paused_ = false;
    completionsSeen_ = 0;
    looped = loop;
    autoDestroy = destroyAtEnd;
    onComplete = std::move(handler);

    // A file held in memory is played from there; any other is read from the disk as it plays.
    const auto held = SoundCache::find(id);
    const auto path = held ? std::nullopt : Assets::resolvePath(id);
    if (!held && !path) {
        FLX_TRACE("sound not found: " + id);
        return *this;
    }
    // Asking for the mixer opens the audio device if none is open yet. The stream gets the mixer's
    // rate, the same one toFrames and toMs convert with.
    std::shared_ptr<Mixer> mixer = G::sound.mixer();
    auto stream = std::make_unique<OggStream>();
    std::string error;
    if (!held) Assets::countRead(id);
    const bool opened = held ? stream->openMemory(held, mixer->rate(), &error) : stream->open(*path, mixer->rate(), &error);
    if (!opened) {
        FLX_TRACE("sound " + id + " cannot be played: " + error);
        return *this;
    }
    lengthMs_ = stream->lengthMs();
    mixer_ = std::move(mixer);
    voice_ = mixer_->createVoice(std::move(stream));
    voiceLooped_ = looped;
    mixer_->setLooped(voice_, looped);
    updateVolume();
    return *this;
}

double Sound::length() const { return lengthMs_; }

// Rounds to the nearest frame: at 48000 Hz, 12.34 ms is 592.32 frames and gives 592. Without a
// mixer the result is 0.
std::int64_t Sound::toFrames(double ms) const {
    return mixer_ ? std::llround(ms * mixer_->rate() / 1000.0) : 0;
}

double Sound::toMs(std::int64_t frames) const {
    return mixer_ ? static_cast<double>(frames) * 1000.0 / mixer_->rate() : 0.0;
}

Sound& Sound::play(bool forceRestart, double startTime) {
    if (!exists || destroyed()) return *this;
    ++controlChanges_;
    // This also clears paused_, so a forced play of a paused sound begins at startTime instead of
    // the stored position.
    if (forceRestart) cleanup(false, true);
    else if (playing_) return *this;
    if (paused_) resume();
    else startAt(startTime);
    return *this;
}

void Sound::startAt(double ms) {
    time_ = ms;
    paused_ = false;
    if (!voice_) return;
    if (voiceLooped_ != looped) mixer_->setLooped(voice_, voiceLooped_ = looped);
    // Pausing and resuming at the same place keeps what was decoded ahead.
    if (!mixer_->running(voice_) && mixer_->position(voice_) == toFrames(ms) && toFrames(ms) < mixer_->length(voice_))
        mixer_->resume(voice_);
    else
        mixer_->start(voice_, toFrames(ms));
    // Ends counted before this start are marked as seen, otherwise the next update would report an
    // old one.
    completionsSeen_ = mixer_->completions(voice_);
    playing_ = true;
    updateVolume();
}

void Sound::pause() {
    if (!playing_) return;
    ++controlChanges_;
    // Read before the voice is halted, so the stored time is newer than the last update's.
    // Converting it back yields the same frame, which lets startAt take its resume branch.
    time_ = toMs(mixer_->position(voice_));
    paused_ = true;
    cleanup(false, false);
}

void Sound::resume() {
    if (!paused_) return;
    ++controlChanges_;
    startAt(time_);
}

void Sound::stop() {
    // Counted even when nothing is playing, so that handleCompletion notices a stop made by the
    // handler.
    ++controlChanges_;
    cleanup(autoDestroy, true);
}

void Sound::cleanup(bool destroySound, bool resetPosition) {
    if (destroySound) {
        destroy();
        return;
    }
    if (voice_) mixer_->pause(voice_);
    playing_ = false;
    if (resetPosition) {
        time_ = 0;
        paused_ = false;
    }
}

void Sound::setTime(double ms) {
    ++controlChanges_;
    if (playing_) {
        cleanup(false, true);
        startAt(ms);
    }
    // A paused sound resumes from this value. A stopped one does not use it, since play passes its
    // own startTime.
    time_ = ms;
}

void Sound::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    updateVolume();
}

void Sound::updateVolume() {
    if (voice_) mixer_->setGain(voice_, static_cast<float>(volume_ * G::sound.effectiveVolume()));
}

void Sound::cancelFade() {
    if (fade_) fade_->cancel();
    fade_.reset();
}

void Sound::fadeIn(double duration, double from, double to) {
    if (!playing_) play();
    cancelFade();
    // The callback holds a raw this, so the weak pointer is tested before each use in case the
    // sound has gone. A sound not owned by a shared_ptr counts as expired, and its fade leaves the
    // volume alone.
    std::weak_ptr<Basic> self = weak_from_this();
    fade_ = Tween::num(from, to, duration, {}, [self, this](double v) {
        if (!self.expired()) setVolume(v);
    });
}

void Sound::fadeOut(double duration, double to) {
    cancelFade();
    std::weak_ptr<Basic> self = weak_from_this();
    fade_ = Tween::num(volume_, to, duration, {}, [self, this](double v) {
        if (!self.expired()) setVolume(v);
    });
}

void Sound::update(double) {
    if (!voice_ || destroyed()) return;
    if (playing_) time_ = toMs(mixer_->position(voice_));
    // looped is a public field that can change at any time, so the voice is brought in line here
    // as well as at each start.
    if (voiceLooped_ != looped) mixer_->setLooped(voice_, voiceLooped_ = looped);
    updateVolume();
    const int completions = mixer_->completions(voice_);
    if (playing_ && completions > completionsSeen_) {
        // Jumps to the current count: going from 2 to 4 between two updates makes one call of the
        // handler.
        completionsSeen_ = completions;
        handleCompletion();
    }
}

void Sound::handleCompletion() {
    const unsigned changes = controlChanges_;
    const unsigned loads = loads_;
    // Keeps the object alive to the end of this method if the handler drops the last outside
    // reference.
    const auto keepAlive = weak_from_this().lock();
    if (onComplete) onComplete();
    // The handler may have loaded another asset into this sound or destroyed it: that stands.
    if (destroyed() || loads != loads_) return;
    if (!looped) {
        cleanup(autoDestroy, true);
        return;
    }
    // A looped track plays on from 0. The mixer has already wrapped it; only when the handler
    // paused, stopped or moved it is it started again from 0.
    if (changes != controlChanges_ || !playing_) {
        cleanup(false, true);
        startAt(0);
    }
}

void Sound::onFocusLost() {
    pausedBeforeFocusLoss_ = paused_;
    pause();
}

void Sound::onFocus() {
    // A sound that was stopped when the focus went has paused_ false, so resume returns at once
    // for it.
    if (!pausedBeforeFocusLoss_) resume();
}

void Sound::destroy() {
    if (destroyed()) return;
    release();
    onComplete = nullptr;
    paused_ = false;
    time_ = 0;
    Basic::destroy();
}

} // namespace flx
