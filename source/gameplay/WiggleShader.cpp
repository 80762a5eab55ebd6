#include "gameplay/WiggleShader.h"

// The sample position for texture coordinate (u, v), with t = uTime * uSpeed, f = uFrequency and
// a = uWaveAmplitude: 0 sways rows sideways, 1 moves columns up and down, 2 and 3 stretch along
// one axis by the position on that axis, 4 ripples both axes like a flag. Other values leave the
// picture as it is. The output is the raw texture colour.
const char* const WiggleShader::source = R"glsl(#version 120
uniform sampler2D bitmap;
varying vec2 texCoord;

uniform float uTime;
uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 displaced(vec2 p) {
    float t = uTime * uSpeed;
    float f = uFrequency;
    float a = uWaveAmplitude;
    if (effectType == 0) return vec2(p.x + a * sin(p.y * f + t), p.y);
    if (effectType == 1) return vec2(p.x, p.y + a * sin(p.x * f + t));
    if (effectType == 2) return vec2(p.x + a * sin(p.x * f + t), p.y);
    if (effectType == 3) return vec2(p.x, p.y + a * sin(p.y * f + t));
    if (effectType == 4) return vec2(p.x + a * sin(p.x * f + 5.0 * p.y + t), p.y + a * sin(p.y * f + 10.0 * p.x + t));
    return p;
}

void main() {
    gl_FragColor = texture2D(bitmap, displaced(texCoord));
}
)glsl";

WiggleShader::WiggleShader() : flx::Shader(source) {}
