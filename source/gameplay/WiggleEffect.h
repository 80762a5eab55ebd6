#pragma once

#include <memory>

#include "gameplay/WiggleShader.h"

// Wave shapes, numbered as the shader reads them.
enum class WiggleEffectType { DREAMY, WAVY, HEAT_WAVE_HORIZONTAL, HEAT_WAVE_VERTICAL, FLAG };

// A rippling picture: owns a wave shader, keeps the wave settings and pushes each one into the
// shader when it is set. A sprite shows the ripple once it carries `shader`.
class WiggleEffect {
public:
    WiggleEffect();

    std::shared_ptr<WiggleShader> shader = std::make_shared<WiggleShader>();

    WiggleEffectType effectType() const { return effectType_; }
    double waveSpeed() const { return waveSpeed_; }
    double waveFrequency() const { return waveFrequency_; }
    double waveAmplitude() const { return waveAmplitude_; }

    WiggleEffectType setEffectType(WiggleEffectType type);
    double setWaveSpeed(double value);
    double setWaveFrequency(double value);
    double setWaveAmplitude(double value);

    // Moves the wave's time on by `elapsed`, in whatever unit the owner counts.
    void update(double elapsed);

private:
    WiggleEffectType effectType_ = WiggleEffectType::DREAMY;
    double waveSpeed_ = 0;
    double waveFrequency_ = 0;
    double waveAmplitude_ = 0;
};
