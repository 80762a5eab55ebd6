#pragma once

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

    // Compact JSON text. Whole numbers print without a fraction ("300", not "300.0"), other numbers
    // in the shortest form that reads back to the same value, NaN and infinities as null. Text that
    // is not valid UTF-8 is written with replacement characters instead of failing.
    static std::string dump(const nlohmann::json& value);

    // Whether JSON text opens more than `depth` objects or arrays inside each other. Code that walks
    // a record (copies, the writer) recurses, so outside text is checked before it is parsed.
    static bool nestsDeeperThan(std::string_view text, int depth);

    // One number as dump writes it.
    static std::string numberText(double value);
};

} // namespace flx
