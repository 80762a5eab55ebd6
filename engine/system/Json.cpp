/*
 * Reads fields leniently, parses text within a nesting limit, and writes values back as compact
 * JSON. The getters share find, which folds a missing key, a null and a record that is no object
 * into one case, and then convert by the kind of value found. parseBounded feeds nlohmann's event
 * parser into BoundedReader, which builds the value and remembers why reading stopped. dump walks
 * the value with append, and numberText gives floating-point numbers the same text there as in
 * getString.
 */
#include "engine/system/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace flx {

namespace {

// The pointer leads into the record, so it holds only while the record lives and is not changed.
const nlohmann::json* find(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return nullptr;
    return &*it;
}

// Whole doubles below this print as integers; beyond it the exponent form is shorter and exact.
constexpr double largestPlainInteger = 1e17;

void appendString(std::string& out, const std::string& text) {
    // The replace handler turns invalid UTF-8 into the replacement character; the default handler
    // would throw halfway through the output. Valid non-ASCII text is written as it is.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void appendScalar(std::string& out, const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
    case Type::string:
        appendString(out, value.get_ref<const std::string&>());
        break;
    case Type::number_float:
        out += Json::numberText(value.get<double>());
        break;
    case Type::discarded:
        // dump would write a marker for a discarded value that is not valid JSON.
        out += "null";
        break;
    default: // null, boolean, integers, binary: nlohmann's own text is already right
        out += value.dump();
        break;
    }
}

// Objects and arrays are walked with a stack of our own instead of recursion, so a record nested
// as deep as memory allows still writes.
void append(std::string& out, const nlohmann::json& root) {
    struct Open {
        const nlohmann::json* container;
        nlohmann::json::const_iterator next;
    };
    std::vector<Open> open;
    const nlohmann::json* value = &root;
    // Each pass writes one value, then finds the next from the innermost open container. For
    // {"a":[1,2]} it writes the brace and "a":, opens the array, writes 1, a comma and 2, then
    // closes the array and the object in two further passes. A scalar root returns on the first
    // pass, since nothing is open.
    for (;;) {
        if (value && value->is_structured()) {
            out += value->is_object() ? '{' : '[';
            open.push_back({value, value->cbegin()});
        } else if (value) {
            appendScalar(out, *value);
        }
        if (open.empty()) return;
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            out += top.container->is_object() ? '}' : ']';
            open.pop_back();
            // No value means a container has just been closed, so the next pass writes nothing new
            // and goes on with its parent.
            value = nullptr;
            continue;
        }
        if (top.next != top.container->cbegin()) out += ',';
        if (top.container->is_object()) {
            appendString(out, top.next.key());
            out += ':';
        }
        value = &*top.next;
        // Advanced before the child is visited: opening a nested container pushes onto the stack,
        // which may reallocate it and leave top dangling, and the parent must later resume after
        // this child.
        ++top.next;
    }
}

// nlohmann's own reader, building the same value, with a limit on nesting and the fault kept.
class BoundedReader {
public:
    using json = nlohmann::json;

    // With false, the builder does not throw by itself; faults are kept here and reading ends
    // through a false return.
    explicit BoundedReader(json& result) : dom_(result, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const std::string& text) { return dom_.number_float(value, text); }
    bool string(std::string& value) { return dom_.string(value); }
    bool binary(json::binary_t& value) { return dom_.binary(value); }
    bool key(std::string& name) { return dom_.key(name); }
    // The depth is checked first, so a container beyond the limit is never built. The false return
    // ends the parse without a call to parse_error, which leaves the nesting fault in place.
    bool start_object(std::size_t size) { return enter() && dom_.start_object(size); }
    bool start_array(std::size_t size) { return enter() && dom_.start_array(size); }
    bool end_object() { return leave() && dom_.end_object(); }
    bool end_array() { return leave() && dom_.end_array(); }
    // The fault's byte is an offset from 0: in [1,] the bracket that breaks the syntax is the
    // fourth character read, so byte 3 is reported.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        // nlohmann counts the characters read, the faulty one included; 406 is a number beyond the
        // range of a double.
        fault_ = {error.id == 406 ? "number out of range" : "syntax error", position > 0 ? position - 1 : 0};
        return false;
    }

    const Json::ReadFault& fault() const { return fault_; }

private:
    bool enter() {
        if (++depth_ <= Json::maxNestingDepth) return true;
        fault_ = {"nested deeper than " + std::to_string(Json::maxNestingDepth) + " levels", std::nullopt};
        return false;
    }
    bool leave() {
        --depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    Json::ReadFault fault_;
};

} // namespace

bool Json::getBool(const nlohmann::json& record, std::string_view key) {
    const nlohmann::json* value = find(record, key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    // Any number but zero counts as true; strings, arrays and objects give false, even the text
    // "true".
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
    // Floats, booleans and absent values come this way: true gives 1, -2.7 gives -2, and 1e12
    // gives 2147483647. The range checks come before the cast because converting an out-of-range
    // double to int is undefined.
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
    // Through numberText a stored 2.0 reads as "2", where nlohmann's own text would be "2.0".
    if (value->is_number_float()) return numberText(value->get<double>());
    if (value->is_number() || value->is_boolean()) return value->dump();
    return "";
}

std::string Json::ReadFault::describe() const {
    return byte ? reason + " at byte " + std::to_string(*byte) : reason;
}

std::optional<nlohmann::json> Json::parseBounded(std::string_view text, ReadFault* fault) {
    // The caller's fault is written only on failure; after a successful parse it keeps whatever it
    // held.
    const auto fail = [fault](ReadFault why) -> std::optional<nlohmann::json> {
        if (fault) *fault = std::move(why);
        return std::nullopt;
    };
    // nlohmann's reader stops at a NUL byte as at the end of the text; what follows would be lost.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) return fail({"NUL byte", nul});
    // The reader fills result in place. When parsing stops early it may be half built, so it is
    // dropped and only the fault is handed back.
    nlohmann::json result;
    BoundedReader reader(result);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) return fail(reader.fault());
    return result;
}

std::string Json::dump(const nlohmann::json& value) {
    std::string out;
    append(out, value);
    return out;
}

std::string Json::numberText(double value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // 5.0 becomes "5" and 0.1 stays "0.1", the shortest text that reads back as the same double.
    // The bound also keeps the cast within the range of int64_t; from 1e17 on, the value takes the
    // last line and becomes "1e+17".
    if (value == std::trunc(value) && std::fabs(value) < largestPlainInteger) {
        const auto whole = static_cast<std::int64_t>(value);
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, whole).ptr);
    }
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Scans the characters without parsing, so it needs no memory that grows with the depth. With
// depth 1, [[1]] gives true at the second bracket, while ["[["] gives false because brackets
// inside a string do not count.
bool Json::nestsDeeperThan(std::string_view text, int depth) {
    int open = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Kinds of bracket are not matched against each other, and a closing one with nothing
            // open is ignored, so the count never drops below zero.
            if (++open > depth) return true;
        } else if ((c == '}' || c == ']') && open > 0) {
            --open;
        }
    }
    return false;
}

} // namespace flx
