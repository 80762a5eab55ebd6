#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Basic.h"

namespace flx {

// Sort orders and comparisons for TypedGroup::sort: a negative result puts the first object first.
namespace Sort {
inline constexpr int ASCENDING = -1;
inline constexpr int DESCENDING = 1;

inline int byValues(int order, double a, double b) {
    if (a < b) return order;
    if (a > b) return -order;
    return 0;
}

// Compares two objects (pointers of any kind) by their y: group.sort(Sort::byY, Sort::DESCENDING).
inline constexpr auto byY = [](int order, const auto& a, const auto& b) { return byValues(order, a->y, b->y); };
} // namespace Sort

// An ordered collection of objects that is itself an object: updating, drawing, killing or destroying
// the group does the same to its members. Removing without splicing leaves a hole (nullptr) that the
// next add fills, so a re-added object keeps its draw slot.
//
// Walking the members (forEach, update, draw...) tolerates changes made by the visited code: a
// member removed or inserted while the walk runs never makes the walk skip or repeat another member.
template <class T>
class TypedGroup : public Basic {
    static_assert(std::is_base_of_v<Basic, T>, "group members must be Basic objects");

public:
    using Member = std::shared_ptr<T>;

    std::vector<Member> members;

    // Number of slots, holes included.
    std::size_t length() const { return members.size(); }

    // Puts the object into the first hole, else at the end; an object already held stays where it is.
    Member add(Member object) {
        if (!object || contains(object)) return object;
        const auto hole = std::find(members.begin(), members.end(), nullptr);
        if (hole != members.end()) {
            *hole = object;
        } else {
            members.push_back(object);
        }
        return object;
    }

    // Puts the object at the given slot: into it when it is a hole, else before the member there.
    Member insert(std::size_t position, Member object) {
        if (!object || contains(object)) return object;
        if (position < members.size() && !members[position]) {
            members[position] = object;
            return object;
        }
        position = std::min(position, members.size());
        members.insert(members.begin() + static_cast<std::ptrdiff_t>(position), object);
        for (std::size_t* cursor : cursors_) {
            if (position < *cursor) ++*cursor;
        }
        return object;
    }

    // Takes the object out; without splicing its slot stays as a hole. Returns nullptr if not held.
    Member remove(const Member& object, bool splice = false) {
        const auto it = std::find(members.begin(), members.end(), object);
        if (!object || it == members.end()) return nullptr;
        const auto index = static_cast<std::size_t>(it - members.begin());
        if (!splice) {
            members[index] = nullptr;
            return object;
        }
        members.erase(it);
        for (std::size_t* cursor : cursors_) {
            if (index < *cursor) --*cursor;
        }
        return object;
    }

    // Empties the group without destroying the members.
    void clear() {
        members.clear();
        for (std::size_t* cursor : cursors_) *cursor = 0;
    }

    bool contains(const Member& object) const {
        return object && std::find(members.begin(), members.end(), object) != members.end();
    }

    // Visits every member (holes skipped).
    template <class F>
    void forEach(F&& fn) {
        walk([](const T&) { return true; }, fn);
    }
    // Visits members that exist and are alive.
    template <class F>
    void forEachAlive(F&& fn) {
        walk([](const T& m) { return m.exists && m.alive; }, fn);
    }
    // Visits members that exist.
    template <class F>
    void forEachExists(F&& fn) {
        walk([](const T& m) { return m.exists; }, fn);
    }

    // Stable sort; compare(order, a, b) < 0 puts a first. Holes go to the end.
    template <class Compare>
    void sort(Compare compare, int order = Sort::ASCENDING) {
        std::stable_sort(members.begin(), members.end(), [&](const Member& a, const Member& b) {
            if (!a || !b) return a && !b;
            return compare(order, a, b) < 0;
        });
    }

    // Living members (exists && alive); -1 when there is none at all, as callers expect.
    int countLiving() const {
        int count = -1;
        for (const Member& m : members) {
            if (!m) continue;
            if (count < 0) count = 0;
            if (m->exists && m->alive) ++count;
        }
        return count;
    }

    Member getFirstAlive() const {
        for (const Member& m : members) {
            if (m && m->exists && m->alive) return m;
        }
        return nullptr;
    }

    void update(double elapsed) override {
        walk([](const T& m) { return m.exists && m.active; },
             [elapsed](const Member& m) { m->update(elapsed); });
    }

    // Members without cameras of their own draw on the group's cameras (when it has some).
    void draw() override {
        const std::vector<Camera*>* const outer = Basic::inheritedCameras;
        if (!cameras.empty()) Basic::inheritedCameras = &cameras;
        struct Restore {
            const std::vector<Camera*>* outer;
            ~Restore() { Basic::inheritedCameras = outer; }
        } restore{outer};
        walk([](const T& m) { return m.exists && m.visible; }, [](const Member& m) { m->draw(); });
    }

    // Destroys every member, then the group itself; the member list ends empty.
    void destroy() override {
        std::vector<Member> old;
        old.swap(members);
        for (std::size_t* cursor : cursors_) *cursor = 0;
        for (const Member& m : old) {
            if (m && !m->destroyed()) m->destroy();
        }
        Basic::destroy();
    }

    void kill() override {
        forEachAlive([](const Member& m) { m->kill(); });
        Basic::kill();
    }

    void revive() override {
        forEach([](const Member& m) {
            if (!m->exists) m->revive();
        });
        Basic::revive();
    }

private:
    // Index-based walk whose cursor is adjusted by insert/remove, so changes during the walk are safe.
    // The visited member is held for the call so removing it cannot free it underfoot.
    template <class Filter, class F>
    void walk(Filter filter, F&& fn) {
        std::size_t next = 0;
        cursors_.push_back(&next);
        struct Pop {
            std::vector<std::size_t*>& cursors;
            ~Pop() { cursors.pop_back(); }
        } pop{cursors_};
        while (next < members.size()) {
            const Member m = members[next++];
            if (m && filter(*m)) fn(m);
        }
    }
    std::vector<std::size_t*> cursors_;  // one per walk in progress (walks may nest)
};

using Group = TypedGroup<Basic>;

} // namespace flx
