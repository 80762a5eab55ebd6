#pragma once

// Fills the save record's missing options with their defaults.
class OrvelEngineData {
public:
    // Must run after the save slot is bound; writes only keys that are missing (absent or null),
    // resets an out-of-range frame-rate cap, applies the cap, and does not flush.
    static void initSave();

    static constexpr double MIN_FPS_CAP = 60;
    static constexpr double MAX_FPS_CAP = 285;
    static constexpr double DEFAULT_FPS_CAP = 120;
};
