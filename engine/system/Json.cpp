#include "engine/system/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace flx {

namespace {

const nlohmann::json* find(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return nullptr;
    return &*it;
}

// Whole doubles below this print as integers; beyond it the exponent form is shorter and exact.
constexpr double largestPlainInteger = 1e17;

void appendString(std::string& out, const std::string& text) {
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void append(std::string& out, const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
    case Type::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ',';
            first = false;
            appendString(out, key);
            out += ':';
            append(out, member);
        }
        out += '}';
        break;
    }
    case Type::array: {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ',';
            append(out, value[i]);
        }
        out += ']';
        break;
    }
    case Type::string:
        appendString(out, value.get_ref<const std::string&>());
        break;
    case Type::number_float:
        out += Json::numberText(value.get<double>());
        break;
    case Type::discarded:
        out += "null";
        break;
    default: // null, boolean, integers, binary: nlohmann's own text is already right
        out += value.dump();
        break;
    }
}

} // namespace

bool Json::getBool(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json* value = find(record, key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    return false;
}

double Json::getNumber(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json* value = find(record, key);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    return 0;
}

int Json::getInt(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json* value = find(record, key);
    if (value && value->is_number_integer()) {
        const auto whole = value->get<std::int64_t>();
        if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(whole);
    }
    const double number = getNumber(record, key);
    if (std::isnan(number)) return 0;
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

std::string Json::getString(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json* value = find(record, key);
    if (!value) return "";
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number_float()) return numberText(value->get<double>());
    if (value->is_number() || value->is_boolean()) return value->dump();
    return "";
}

std::string Json::dump(const nlohmann::json& value) {
    std::string out;
    append(out, value);
    return out;
}

std::string Json::numberText(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    if (value == std::trunc(value) && std::fabs(value) < largestPlainInteger) {
        const auto whole = static_cast<std::int64_t>(value);
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, whole).ptr);
    }
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

bool Json::nestsDeeperThan(std::string_view text, int depth) {
    int open = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++open > depth) return true;
        } else if ((c == '}' || c == ']') && open > 0) {
            --open;
        }
    }
    return false;
}

} // namespace flx
