/*
 * Holds a program's source text and a map from uniform names to values that are either double or
 * int. The last set call for a name decides its kind too: after setInt("n", 2), getFloat("n")
 * gives nothing, not 2.0.
 */
#include "engine/graphics/Shader.h"

#include <utility>

namespace flx {

Shader::Shader(std::string fragmentSource) : fragmentSource_(std::move(fragmentSource)) {}

void Shader::setFloat(const std::string& name, double value) { uniforms_[name] = value; }

void Shader::setInt(const std::string& name, int value) { uniforms_[name] = value; }

std::optional<double> Shader::getFloat(const std::string& name) const {
    const auto it = uniforms_.find(name);
    if (it == uniforms_.end() || !std::holds_alternative<double>(it->second)) return std::nullopt;
    return std::get<double>(it->second);
}

std::optional<int> Shader::getInt(const std::string& name) const {
    const auto it = uniforms_.find(name);
    if (it == uniforms_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
}

} // namespace flx
