/*
 * Keeps each wave setting twice, in a member for the getters and in a shader uniform for the
 * drawing, and the setters write both. The clock has no member: it lives in uTime alone, which
 * update reads, advances and writes back.
 */
#include "gameplay/WiggleEffect.h"

// Only the time starts set: the other uniforms wait for their setters.
WiggleEffect::WiggleEffect() { shader->setFloat("uTime", 0); }

WiggleEffectType WiggleEffect::setEffectType(WiggleEffectType type) {
    effectType_ = type;
    shader->setInt("effectType", static_cast<int>(type));
    return type;
}

double WiggleEffect::setWaveSpeed(double value) {
    waveSpeed_ = value;
    shader->setFloat("uSpeed", value);
    return value;
}

double WiggleEffect::setWaveFrequency(double value) {
    waveFrequency_ = value;
    shader->setFloat("uFrequency", value);
    return value;
}

double WiggleEffect::setWaveAmplitude(double value) {
    waveAmplitude_ = value;
    shader->setFloat("uWaveAmplitude", value);
    return value;
}

void WiggleEffect::update(double elapsed) { shader->setFloat("uTime", shader->getFloat("uTime").value_or(0) + elapsed); }
