/*
 * Keeps a sprite's named animation specs in a table and builds a playing object from a spec when
 * it is first looked up. The add functions pick frames from the sprite's collection, which
 * therefore has to be set beforehand. play() makes one object current and update() passes time to
 * it; the object reports back through onFrameShown() and onFinished(), which move the sprite's
 * frame and run the callbacks. A table can be shared between controllers with share() and
 * useAnimations(), and the first change after that goes into a private copy made by ownTable().
 */
#include "engine/graphics/AnimationController.h"

#include <algorithm>
#include <charconv>

#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Sprite.h"

namespace flx {

namespace {
// The leading integer of a text ("0012" -> 12, "-3x" -> -3); nothing parsable counts as 0.
int leadingInt(std::string_view text) {
    // std::from_chars accepts neither leading blanks nor a '+', so both are skipped by hand. A
    // number too large for int also gives 0.
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    if (start < text.size() && text[start] == '+') ++start;
    int value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view s, std::string_view postfix) {
    return s.size() >= postfix.size() && s.substr(s.size() - postfix.size()) == postfix;
}
} // namespace

// Copy on write: a table that may be shared is duplicated before its first change. table_ is
// pointed at the copy as well, so look-ups see what is written.
AnimationTable& AnimationController::ownTable() {
    if (!ownTable_) {
        ownTable_ = table_ ? std::make_shared<AnimationTable>(*table_) : std::make_shared<AnimationTable>();
        table_ = ownTable_;
    }
    return *ownTable_;
}

// A replaced animation's playing object is dropped; the current animation may still be it.
void AnimationController::store(const std::string& name, std::vector<int> frames, double fps, bool looped,
                                bool flipX, bool flipY) {
    ownTable()[name] = AnimationSpec{std::move(frames), fps, looped, flipX, flipY};
    if (const auto it = findPlayed(name); it != played_.end()) played_.erase(it);
}

std::vector<std::shared_ptr<Animation>>::iterator AnimationController::findPlayed(const std::string& name) const {
    return std::find_if(played_.begin(), played_.end(), [&](const auto& animation) { return animation->name == name; });
}

// The result refers to an element of played_ (or to the empty static), so don't hold it across
// calls that add or erase entries.
const std::shared_ptr<Animation>& AnimationController::played(const std::string& name) const {
    static const std::shared_ptr<Animation> none;
    if (const auto it = findPlayed(name); it != played_.end()) return *it;
    if (!table_) return none;
    const auto found = table_->find(name);
    if (found == table_->end()) return none;
    const AnimationSpec& spec = found->second;
    // Made on a const look-up too (getByName); the object still reports its frames to this controller.
    auto* parent = const_cast<AnimationController*>(this);
    return played_.emplace_back(
        std::make_shared<Animation>(parent, name, spec.frames, spec.frameRate, spec.looped, spec.flipX, spec.flipY));
}

void AnimationController::add(const std::string& name, const std::vector<int>& frames, double fps, bool looped,
                              bool flipX, bool flipY) {
    const int count = numFrames();
    std::vector<int> kept;
    for (int f : frames) {
        // Indices outside the collection are dropped: with 4 frames, {0, 3, 4, -1} keeps {0, 3}.
        // If none is left, an existing animation of that name stays unchanged.
        if (f >= 0 && f < count) kept.push_back(f);
    }
    if (kept.empty()) return;
    store(name, std::move(kept), fps, looped, flipX, flipY);
}

std::vector<int> AnimationController::findByPrefix(const std::string& prefix) const {
    std::vector<int> found;
    const auto& frames = sprite_.frames();
    if (!frames) return found;
    for (int i = 0; i < frames->size(); ++i) {
        if (startsWith(frames->frames[static_cast<size_t>(i)].name, prefix)) found.push_back(i);
    }
    if (found.empty()) return found;
    // The postfix starts at the first '.' after the prefix in the first frame's name.
    const std::string& first = frames->frames[static_cast<size_t>(found.front())].name;
    // For prefix "walk" and first name "walk0003.png" the dot is at 8, so the postfix length is 12
    // - 8 = 4 and the number is read from "0003". That length is applied to the other names too.
    const size_t dot = first.find('.', prefix.size());
    const size_t postfixLength = dot == std::string::npos ? 0 : first.size() - dot;
    auto number = [&](int index) {
        const std::string_view n = frames->frames[static_cast<size_t>(index)].name;
        const size_t end = n.size() >= postfixLength ? n.size() - postfixLength : n.size();
        // Both minimums keep the range valid for a name shorter than prefix and postfix together;
        // its text is then empty and counts as 0.
        return leadingInt(n.substr(std::min(prefix.size(), end), end - std::min(prefix.size(), end)));
    };
    // Sorts by value, so "walk10" comes after "walk9"; equal numbers keep their collection order.
    std::stable_sort(found.begin(), found.end(), [&](int a, int b) { return number(a) < number(b); });
    return found;
}

void AnimationController::addByPrefix(const std::string& name, const std::string& prefix, double fps, bool looped,
                                      bool flipX, bool flipY) {
    auto frames = findByPrefix(prefix);
    if (frames.empty()) return;
    store(name, std::move(frames), fps, looped, flipX, flipY);
}

void AnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                       const std::vector<int>& indices, const std::string& postfix, double fps,
                                       bool looped, bool flipX, bool flipY) {
    const auto& collection = sprite_.frames();
    if (!collection) return;
    std::vector<int> frames;
    for (int wanted : indices) {
        for (int i = 0; i < collection->size(); ++i) {
            const std::string_view n = collection->frames[static_cast<size_t>(i)].name;
            // The length test keeps prefix and postfix from overlapping and the subtraction below
            // from wrapping around.
            if (n.size() < prefix.size() + postfix.size() || !startsWith(n, prefix) || !endsWith(n, postfix)) continue;
            // Compared as numbers, so 3 matches "0003". The first match in the collection is
            // taken, an index without a match is skipped, and a repeated index repeats its frame.
            if (leadingInt(n.substr(prefix.size(), n.size() - prefix.size() - postfix.size())) == wanted) {
                frames.push_back(i);
                break;
            }
        }
    }
    if (frames.empty()) return;
    store(name, std::move(frames), fps, looped, flipX, flipY);
}

// Both the table and the playing object grow, so sprites that share the table later see the frames too.
void AnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
    // Must come before the table grows: an object built from the longer list would get the new
    // frames twice.
    Animation* animation = getByName(name);
    if (!animation) return;
    const auto frames = findByPrefix(prefix);
    if (frames.empty()) return;
    animation->frames.insert(animation->frames.end(), frames.begin(), frames.end());
    std::vector<int>& shared = ownTable()[name].frames;
    shared.insert(shared.end(), frames.begin(), frames.end());
}

void AnimationController::play(const std::string& name, bool force, bool reversed, int frame) {
    const std::shared_ptr<Animation>& animation = played(name);
    // An unknown name leaves the current animation playing.
    if (!animation) return;
    if (current_ && current_->name != name) current_->stop();
    // Has to be set before play(), since onFrameShown() and onFinished() ignore reports from an
    // object that isn't current, and the starting frame would be lost.
    current_ = animation;
    current_->play(force, reversed, frame);
}

void AnimationController::update(double elapsed) {
    if (current_) current_->update(elapsed);
}

void AnimationController::pause() {
    if (current_) current_->pause();
}

void AnimationController::resume() {
    if (current_) current_->resume();
}

void AnimationController::stop() {
    if (current_) current_->stop();
}

Animation* AnimationController::getByName(const std::string& name) const { return played(name).get(); }

std::vector<std::string> AnimationController::getNameList() const {
    std::vector<std::string> names;
    if (table_) {
        for (const auto& [name, spec] : *table_) names.push_back(name);
    }
    return names;
}

void AnimationController::remove(const std::string& name) {
    if (!exists(name)) return;
    ownTable().erase(name);
    const auto it = findPlayed(name);
    if (it == played_.end()) return;
    // No finish is reported, and the sprite stays on the frame it shows.
    if (current_ == *it) current_.reset();
    played_.erase(it);
}

void AnimationController::destroyAnimations() {
    table_.reset();
    ownTable_.reset();
    played_.clear();
    current_.reset();
}

std::shared_ptr<const AnimationTable> AnimationController::share() {
    // Giving up ownership makes the next change here copy the table, so it doesn't reach those who
    // received this one.
    ownTable_.reset();
    return table_;
}

// Taking the pointer by value keeps the table alive through destroyAnimations(), even when it is
// this controller's own.
void AnimationController::useAnimations(std::shared_ptr<const AnimationTable> table) {
    destroyAnimations();
    table_ = std::move(table);
}

int AnimationController::frameIndex() const { return sprite_.frameIndex(); }

void AnimationController::setFrameIndex(int index) { sprite_.setFrameIndex(index); }

int AnimationController::numFrames() const { return sprite_.frames() ? sprite_.frames()->size() : 0; }

void AnimationController::onFrameShown(const Animation& animation) {
    if (&animation != current_.get()) return;
    const int index = animation.frameIndex();
    // An animation without frames gives -1: the sprite keeps its frame, but the callback still
    // runs with that -1.
    if (index >= 0) sprite_.setFrameIndex(index);
    if (callback) callback(animation.name, animation.curFrame(), index);
}

void AnimationController::onFinished(const Animation& animation) {
    if (&animation == current_.get() && finishCallback) finishCallback(animation.name);
}

} // namespace flx
