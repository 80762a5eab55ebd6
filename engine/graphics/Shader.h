#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace flx {

// A fragment program for sprites and the values of its named uniforms. The renderer does not run
// programs yet: a sprite that carries one draws as it would without it.
class Shader {
public:
    explicit Shader(std::string fragmentSource = "");
    virtual ~Shader() = default;

    const std::string& fragmentSource() const { return fragmentSource_; }

    void setFloat(const std::string& name, double value);
    void setInt(const std::string& name, int value);
    // Nothing for a uniform never set, or set with the other kind of value.
    std::optional<double> getFloat(const std::string& name) const;
    std::optional<int> getInt(const std::string& name) const;
    bool hasUniform(const std::string& name) const { return uniforms_.contains(name); }

private:
    std::string fragmentSource_;
    std::map<std::string, std::variant<double, int>> uniforms_;
};

} // namespace flx
