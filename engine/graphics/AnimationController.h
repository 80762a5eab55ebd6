#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Animation.h"

namespace flx {

class Sprite;

// The animations of one sprite, built from its frame collection, and the one playing.
class AnimationController {
public:
    explicit AnimationController(Sprite& sprite) : sprite_(sprite) {}
    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;

    // Frame indices out of the collection's range are dropped; nothing is added without frames.
    // Re-adding under an existing name replaces that animation.
    void add(const std::string& name, const std::vector<int>& frames, double fps = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    // The frames whose names start with the prefix, ordered by the number after the prefix (stable).
    void addByPrefix(const std::string& name, const std::string& prefix, double fps = 30, bool looped = true,
                     bool flipX = false, bool flipY = false);
    // For each index in order, the first frame named prefix + number + postfix; missing ones skipped.
    void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int>& indices,
                      const std::string& postfix, double fps = 30, bool looped = true, bool flipX = false,
                      bool flipY = false);
    // Appends the prefix's sorted frames to an existing animation.
    void appendByPrefix(const std::string& name, const std::string& prefix);

    // An unknown name changes nothing. The animation playing, not forced and not finished, goes on;
    // otherwise it starts over at `frame` (clamped to its last frame).
    void play(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    void update(double elapsed);

    // The animation last played (nullptr before any); it may since have been replaced by re-adding.
    Animation* curAnim() const { return current_.get(); }
    // The current animation's name, empty when there is none.
    std::string name() const { return current_ ? current_->name : std::string(); }
    // True when nothing plays.
    bool finished() const { return !current_ || current_->finished; }
    bool paused() const { return !current_ || current_->paused; }
    void pause();
    void resume();
    void stop();

    bool exists(const std::string& name) const { return animations_.contains(name); }
    Animation* getByName(const std::string& name) const;
    std::vector<std::string> getNameList() const;
    void remove(const std::string& name);
    // Forgets every animation (the sprite got new frames).
    void destroyAnimations();

    // The frame shown, as an index into the sprite's collection.
    int frameIndex() const;
    void setFrameIndex(int index);
    int numFrames() const;

    // Called whenever the current animation shows a frame: (name, frame number, collection index).
    std::function<void(const std::string&, int, int)> callback;
    // Called when the current animation finishes.
    std::function<void(const std::string&)> finishCallback;

    // From the animations.
    void onFrameShown(const Animation& animation);
    void onFinished(const Animation& animation);

private:
    std::vector<int> findByPrefix(const std::string& prefix) const;
    void store(std::shared_ptr<Animation> animation);

    Sprite& sprite_;
    std::map<std::string, std::shared_ptr<Animation>> animations_;
    std::shared_ptr<Animation> current_;
};

} // namespace flx
