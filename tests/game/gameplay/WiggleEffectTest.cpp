/*
 * Sets the wiggle effect's properties and reads them back from its shader's uniforms, then checks
 * the running time and the shader source.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Sprite.h"
#include "gameplay/WiggleEffect.h"

namespace {

TEST(WiggleEffect, SettersPushTheirUniformsAndUpdateAdvancesTime) {
    WiggleEffect effect;
    // Refers to the effect's own shader object, so later setter calls show up through it without
    // fetching it again.
    const flx::Shader& shader = *effect.shader;
    EXPECT_EQ(shader.getFloat("uTime"), 0.0);
    for (const char* unset : {"effectType", "uSpeed", "uFrequency", "uWaveAmplitude"})
        EXPECT_FALSE(shader.hasUniform(unset)) << unset << " waits for its setter";

    // The uniform receives the enumerator's number: FLAG is 4 and WAVY is 1. Reordering the
    // enumeration would change which number the shader gets.
    effect.setEffectType(WiggleEffectType::FLAG);
    EXPECT_EQ(shader.getInt("effectType"), 4);
    EXPECT_EQ(effect.setEffectType(WiggleEffectType::WAVY), WiggleEffectType::WAVY);
    EXPECT_EQ(shader.getInt("effectType"), 1);
    EXPECT_FALSE(shader.getFloat("effectType")) << "an int uniform is not read as a float";

    EXPECT_EQ(effect.setWaveSpeed(2), 2);
    effect.setWaveFrequency(5);
    effect.setWaveAmplitude(0.1);
    EXPECT_EQ(shader.getFloat("uSpeed"), 2.0);
    EXPECT_EQ(shader.getFloat("uFrequency"), 5.0);
    EXPECT_EQ(shader.getFloat("uWaveAmplitude"), 0.1);
    EXPECT_EQ(effect.waveAmplitude(), 0.1);

    // update() adds its argument unscaled, so three calls with 600 bring uTime from 0 to 1800.
    for (int beat = 0; beat < 3; ++beat) effect.update(600);
    EXPECT_EQ(shader.getFloat("uTime"), 1800.0);

    flx::Sprite sprite;
    sprite.shader = effect.shader;
    // The declared name has to match the string the setter uses, or the amplitude would not reach
    // the shader.
    EXPECT_NE(sprite.shader->fragmentSource().find("uniform float uWaveAmplitude;"), std::string::npos);
}

} // namespace
