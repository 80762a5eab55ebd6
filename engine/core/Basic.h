#pragma once

#include <memory>
#include <vector>

namespace flx {

class Camera;

// The root of everything a state holds: life-cycle flags, an id tag and the cameras it draws on.
// Objects are shared: a group owns its members and game code may keep further handles; a handle to
// a destroyed object stays valid and harmless (destroyed() is true, it no longer updates or draws).
class Basic : public std::enable_shared_from_this<Basic> {
public:
    Basic() = default;
    Basic(const Basic&) = delete;
    Basic& operator=(const Basic&) = delete;
    virtual ~Basic() = default;

    int ID = -1;
    bool exists = true;  // false: neither updated nor drawn
    bool alive = true;   // false after kill(); forEachAlive skips it
    bool active = true;  // false: not updated
    bool visible = true; // false: not drawn

    // Cameras this object draws on; empty means Camera::defaultCameras (or what a group passes down).
    std::vector<Camera*> cameras;

    virtual void update(double elapsed);
    virtual void draw();
    // Releases what the object holds; called once, by its owner or by game code.
    virtual void destroy();
    virtual void kill();
    virtual void revive();

    bool destroyed() const { return destroyed_; }

    // The cameras draw() targets: the object's own, else the inherited ones, else the defaults.
    const std::vector<Camera*>& drawCameras() const;

    // Set by groups while they draw, so members without cameras of their own use the group's.
    static const std::vector<Camera*>* inheritedCameras;
    // Where objects without cameras of their own draw; the camera front end fills it
    // (Camera::defaultCameras names the same list).
    static std::vector<Camera*> defaultCameras;

private:
    bool destroyed_ = false;
};

} // namespace flx
