#pragma once

#include "engine/graphics/Shader.h"

// The wave-distortion fragment program: every pixel is sampled from a texture position moved by a
// sine wave whose phase advances with time. Uniforms: uTime, effectType (the wave shape),
// uSpeed, uFrequency, uWaveAmplitude.
class WiggleShader : public flx::Shader {
public:
    WiggleShader();

    static const char* const source;
};
