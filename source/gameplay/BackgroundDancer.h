#pragma once

#include "gameplay/AlternatingDancer.h"

// A single dancer on the back of a stage, smoothed.
class BackgroundDancer : public AlternatingDancer {
public:
    BackgroundDancer(double x, double y);
};
