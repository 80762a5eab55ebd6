#pragma once

#include <nlohmann/json.hpp>

// The fields of one chart section with their defaults. The game reads sections from the chart
// record; this class names the fields and the rule that says whose a lane is.
class Section {
public:
    // Read by nothing; kept as the chart format has it.
    static inline int COPYCAT = 0;

    nlohmann::json sectionNotes = nlohmann::json::array();
    int lengthInSteps = 16;
    int typeOfSection = 0;
    bool mustHitSection = true;

    explicit Section(int lengthInSteps = 16);

    // Lanes 0 to 3 belong to the side the section's "mustHitSection" names (the player when true),
    // every lane above 3 to the other side.
    static bool isPlayerLane(bool mustHitSection, int lane);
    static bool isPlayerLane(const nlohmann::json& section, int lane);
};
