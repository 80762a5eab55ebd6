#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace flx {

class Graphic;

// Graphics made ahead for the next screen while a renderer makes textures. Each picture decoded
// ahead becomes its graphic, and so its texture, on the main thread as soon as it is decoded, the
// decoded copy freed then: a picture's texture briefly needs the picture twice, and made that way,
// largest first, a big one's is made while few of the others are in memory yet, rather than when
// the next screen takes them all at once, each decoded and waiting. A graphic the current screen
// shows is kept as it is instead of being decoded again beside it.
//
// Kept graphics go to the screen that loads them by id (Graphic::fromAsset), with the lifetime of a
// request: one not taken by the second state switch after it was made is dropped. Without such a
// renderer (headless) nothing is made ahead: decoded pictures wait for the screen that takes them.
class AheadGraphics {
public:
    // Called as renderers come and go: on while one of them makes textures. Turned off, it drops
    // what it kept.
    static void setActive(bool active);
    static bool active();

    // Keeps a graphic of the file for the next screen under the id (nothing when one is kept).
    static void keep(const std::string& id, const std::string& path, std::shared_ptr<Graphic> graphic);
    // Counts the graphic of the file kept under the id as kept now (asked for again); false when
    // none is kept.
    static bool renew(const std::string& id, const std::string& path);
    // The graphic kept under the id, handed over, when it was made from this file; nullptr otherwise.
    static std::shared_ptr<Graphic> take(const std::string& id, const std::string& path);
    // A state switch: drops the graphics kept since before the switch before.
    static void age();
    static std::size_t count();

    // Makes graphics of the pictures decoded by now, a step's share (main thread).
    static void makeDecoded();
};

} // namespace flx
