#pragma once

#include <string>

#include "gameplay/AlternatingDancer.h"

// A group of fans drawn as pixel art (not smoothed) that can be scared off their usual moves.
class BackgroundGirls : public AlternatingDancer {
public:
    BackgroundGirls(double x, double y);

    // Both moves switch to the scared frames, then one move follows.
    void getScared();

private:
    void addMoves(const std::string& prefix);
};
