#pragma once

// A running game over an empty state with the generated asset libraries registered, for building
// gameplay sprites (characters, icons) outside the play state and stepping them by hand.

#include <gtest/gtest.h>

#include <memory>

#include "engine/game/State.h"
#include "engine/system/Assets.h"
#include "support/GeneratedAssets.h"
#include "support/Harness.h"

class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ASSETS();
        flx::Assets::init("./");
        harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<flx::State>(); });
    }
    void TearDown() override {
        harness.reset();
        flx::Assets::reset();
    }

    std::unique_ptr<flx::test::Harness> harness;
};
