#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationSpec.h"

namespace flx {

class Sprite;

// The animations of one sprite, built from its frame collection, and the one playing.
//
// What each animation shows lives in a table that sprites of the same frames may share (share,
// useAnimations); the first change a sprite makes to a shared table copies it. Each sprite plays
// its own Animation objects, made from the table when an animation is first played or asked for.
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

    bool exists(const std::string& name) const { return table_ && table_->contains(name); }
    Animation* getByName(const std::string& name) const;
    std::vector<std::string> getNameList() const;
    void remove(const std::string& name);
    // Forgets every animation (the sprite got new frames).
    void destroyAnimations();

    // The animations as added so far, for other sprites of the same frame collection; this sprite's
    // later changes copy them first. Changes made through an Animation object stay the sprite's own.
    std::shared_ptr<const AnimationTable> share();
    // Forgets every animation and takes those of a shared table, built on the sprite's frame collection.
    void useAnimations(std::shared_ptr<const AnimationTable> table);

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
    void store(const std::string& name, std::vector<int> frames, double fps, bool looped, bool flipX, bool flipY);
    // The table to change: the sprite's own, copied from the shared one first.
    AnimationTable& ownTable();
    // The sprite's playing Animation of that name, made from the table the first time; nullptr for
    // a name not in the table.
    const std::shared_ptr<Animation>& played(const std::string& name) const;
    // The playing Animation of that name, if one was made.
    std::vector<std::shared_ptr<Animation>>::iterator findPlayed(const std::string& name) const;

    Sprite& sprite_;
    std::shared_ptr<const AnimationTable> table_;
    // The same table while no other sprite shares it; empty once shared.
    std::shared_ptr<AnimationTable> ownTable_;
    // Animations played or handed out, each with its own playing state (few: a sprite plays few).
    mutable std::vector<std::shared_ptr<Animation>> played_;
    std::shared_ptr<Animation> current_;
};

} // namespace flx
