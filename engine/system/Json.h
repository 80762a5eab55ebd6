#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace flx {

// Dynamic records (save data, charts, replays) are plain nlohmann::json values. These helpers read
// them the way the game expects and write them in the game's own number form.
class Json {
public:
    // A key that is absent, or null, or in a record that is not an object, reads as false / 0 / "".
    // A number reads as true when it is not zero; a boolean reads as 1 or 0 as a number.
    static bool getBool(const nlohmann::json& record, std::string_view key);
    static double getNumber(const nlohmann::json& record, std::string_view key);
    // The number truncated toward zero; NaN gives 0, values beyond the int range saturate.
    static int getInt(const nlohmann::json& record, std::string_view key);
    // Text as it is; a number in its shortest form, a boolean as "true"/"false"; anything else "".
    static std::string getString(const nlohmann::json& record, std::string_view key);

    // Deepest nesting of objects and arrays a record read from outside may have. The game never
    // writes more than a few levels, and copying a record walks it recursively.
    static constexpr int maxNestingDepth = 64;

    // Reads a whole JSON text from outside the game (save record, settings, manifests, charts,
    // replays). Nothing when the text is not one valid value: a syntax error, a number out of range,
    // nesting deeper than maxNestingDepth, or anything after the value, a NUL byte included. On
    // failure *fault says what was wrong and where, so it can be traced without the text.
    struct ReadFault {
        std::string reason;              // "syntax error", "number out of range", ...
        std::optional<std::size_t> byte; // where it lies (from 0), when the reader knows
        // The reason with its byte position: safe to trace, it holds nothing of the text.
        std::string describe() const;
    };
    static std::optional<nlohmann::json> parseBounded(std::string_view text, ReadFault* fault = nullptr);

    // Compact JSON text. Whole numbers print without a fraction ("300", not "300.0"), other numbers
    // in the shortest form that reads back to the same value, NaN and infinities as null. Text that
    // is not valid UTF-8 is written with replacement characters instead of failing. The writer keeps
    // its own stack, so no depth of record can overflow the call stack.
    static std::string dump(const nlohmann::json& value);

    // Whether JSON text opens more than `depth` objects or arrays inside each other. Code that walks
    // a record (copies, the writer) recurses, so outside text is checked before it is parsed.
    static bool nestsDeeperThan(std::string_view text, int depth);

    // One number as dump writes it.
    static std::string numberText(double value);
};

} // namespace flx
