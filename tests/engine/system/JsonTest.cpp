/*
 * Pins down how numbers and records are written as JSON text, how loosely typed fields are read,
 * and how text is checked before it is used. Writing drops the fraction of whole numbers, turns
 * non-finite ones into null and copes with depths where recursion would fail. Reading gives false,
 * zero or empty text for what is missing. Bounded parsing either returns the value or fills in a
 * fault with a reason and, where there is one, a byte offset.
 */
#include "engine/system/Json.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace flx {
namespace {

using nlohmann::json;

TEST(JsonNumberText, WholeNumbersWithoutFractionOthersShortest) {
    // The text must have enough digits to read back as the same double: 1.0 / 3.0 takes 16 and
    // 150.00000000000003 takes 17. 1e21 is whole, yet is written with an exponent.
    const std::pair<double, const char*> cases[] = {
        {300.0, "300"},
        {-4.0, "-4"},
        {0.0, "0"},
        {400.5, "400.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {150.00000000000003, "150.00000000000003"},
        {1e21, "1e+21"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Json::numberText(value), text) << value;
        // JSON has no NaN or infinity, so the null written for them cannot be read back as a
        // double.
        if (std::isfinite(value)) {
            EXPECT_EQ(json::parse(text).get<double>(), value) << text;
        }
    }
}

TEST(JsonDump, CompactRecordsThatReadBack) {
    json chart = {{"bpm", 150.0},       {"speed", 2.25}, {"song", "Tut\"orial"},
                  {"notes", json::array({json::array({0.0, 1, 562.5})})},
                  {"needsVoices", true}, {"player2", nullptr}};
    chart["bad"] = json::array({std::nan(""), 1.0});
    // Keys come out sorted because the default nlohmann object is an ordered map, so "bad", added
    // last, is written first. 150.0 loses its fraction and 562.5 keeps it, at the top level and
    // inside arrays alike.
    EXPECT_EQ(Json::dump(chart), R"({"bad":[null,1],"bpm":150,"needsVoices":true,"notes":[[0,1,562.5]],)"
                                 R"("player2":null,"song":"Tut\"orial","speed":2.25})");
    const json back = json::parse(Json::dump(chart));
    EXPECT_EQ(back["speed"], 2.25);
    EXPECT_TRUE(back["bad"][0].is_null());
    // Text that is not UTF-8 must not make the writer throw (a save would be lost).
    EXPECT_NO_THROW(Json::dump(json{{"name", std::string("a\xff")}}));
}

TEST(JsonRead, MissingAndNullReadAsFalseZeroEmpty) {
    const json record = {{"yes", true},  {"no", false},         {"two", 2},     {"zero", 0.0},
                         {"neg", -2.9},  {"huge", 1e20},        {"text", "ab"}, {"null", nullptr},
                         {"half", 12.5}, {"nan", std::nan("")}};
    struct Case {
        const char* key;
        bool asBool;
        double asNumber;
        int asInt;
        const char* asString;
    };
    // As an int, -2.9 is cut toward zero to -2 and 1e20 is held at the largest int. The text "ab"
    // reads as false and 0, while numbers and booleans read as text give their written form.
    const Case cases[] = {
        {"absent", false, 0, 0, ""},
        {"null", false, 0, 0, ""},
        {"yes", true, 1, 1, "true"},
        {"no", false, 0, 0, "false"},
        {"two", true, 2, 2, "2"},
        {"zero", false, 0, 0, "0"},
        {"neg", true, -2.9, -2, "-2.9"},
        {"huge", true, 1e20, std::numeric_limits<int>::max(), "1e+20"},
        {"half", true, 12.5, 12, "12.5"},
        {"text", false, 0, 0, "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::getBool(record, c.key), c.asBool) << c.key;
        EXPECT_EQ(Json::getNumber(record, c.key), c.asNumber) << c.key;
        EXPECT_EQ(Json::getInt(record, c.key), c.asInt) << c.key;
        EXPECT_EQ(Json::getString(record, c.key), c.asString) << c.key;
    }
    // NaN has no int value, and a plain cast of it would be undefined behaviour.
    EXPECT_EQ(Json::getInt(record, "nan"), 0);
    EXPECT_FALSE(Json::getBool(json::array({1}), "0")); // not a record: everything is missing
    EXPECT_EQ(Json::getNumber(json(), "x"), 0);
}

TEST(JsonNesting, CountsOnlyBracketsOutsideText) {
    struct Case {
        std::string text;
        // The outermost bracket counts as level 1. The first text reaches 3, so it is not deeper
        // than 3 but is deeper than 2.
        int depth;
        bool deeper;
    } cases[] = {
        {R"({"a":[[1]]})", 3, false},
        {R"({"a":[[1]]})", 2, true},
        {R"({"a":"[[[[[[{{{{"})", 1, false},
        {R"({"a":"\"[[[["})", 1, false},     // an escaped quote does not end the text
        {R"({"a":"\\","b":[[]]})", 2, true}, // an escaped backslash does
        {"]]]]{[[", 2, true},                  // stray closers buy no room for deeper nesting
        {std::string(1000, '['), 999, true},
    };
    // After the stray closers the count must still be zero, so that {[[ reaches 3 and exceeds 2.
    // Letting it fall to -4 would end at -1 and hide the nesting.
    for (const auto& c : cases) EXPECT_EQ(Json::nestsDeeperThan(c.text, c.depth), c.deeper) << c.text;
}

TEST(JsonDump, AnyDepthWritesWithoutOverflowingTheStack) {
    // Deep enough to overflow the call stack of a writer that recurses once per level.
    constexpr int depth = 200000;
    json root = json::array();
    json* innermost = &root;
    // root is the first level, so the loop starts at 1 and leaves exactly depth arrays. The
    // pointer stays valid because each array receives only one element.
    for (int i = 1; i < depth; ++i) innermost = &innermost->emplace_back(json::array());
    innermost->push_back(json{{"k", 1.5}});
    const std::string text = Json::dump(root);
    EXPECT_EQ(text, std::string(depth, '[') + R"({"k":1.5})" + std::string(depth, ']'));
}

TEST(JsonParseBounded, WholeValidTextsReadOthersNameTheirFault) {
    // One level more than allowed, and below it exactly the limit, so the boundary is tested from
    // both sides.
    const std::string deep = std::string(Json::maxNestingDepth + 1, '[') + std::string(Json::maxNestingDepth + 1, ']');
    const std::string deepest = std::string(Json::maxNestingDepth, '[') + std::string(Json::maxNestingDepth, ']');
    struct Case {
        std::string text;
        const char* reason; // nullptr: reads
        std::optional<std::size_t> byte;
    };
    // The explicit lengths keep the bytes after an embedded NUL, which conversion from a plain
    // literal would cut off. Offsets count from 0: {"a":1} fills bytes 0 to 6, so the NUL after it
    // is byte 7. In {"a":1e400} the number spans bytes 5 to 9 and the fault names its last byte.
    // Excess depth is reported without an offset.
    const Case cases[] = {
        {R"({"a":[1,{"b":null}],"c":"x"})", nullptr, {}},
        {deepest, nullptr, {}},
        {R"({"a":"[[[[{{{{"})", nullptr, {}}, // brackets inside text are not nesting
        {deep, "nested deeper than 64 levels", {}},
        {std::string("{\"a\":1}\0{\"b\":2}", 15), "NUL byte", 7},
        {std::string("{\"a\":\"x\0\"}", 11), "NUL byte", 7},
        {R"({"a":1} {"b":2})", "syntax error", 8},
        {R"({"a":1e400})", "number out of range", 9},
        {R"({"a":)", "syntax error", 5},
        {"", "syntax error", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Json::ReadFault fault;
        const auto parsed = Json::parseBounded(c.text, &fault);
        if (!c.reason) {
            ASSERT_TRUE(parsed) << fault.describe();
            EXPECT_EQ(*parsed, json::parse(c.text));
            continue;
        }
        EXPECT_FALSE(parsed);
        EXPECT_EQ(fault.reason, c.reason);
        EXPECT_EQ(fault.byte, c.byte);
    }
    EXPECT_EQ((Json::ReadFault{"syntax error", 12}).describe(), "syntax error at byte 12");
}

} // namespace
} // namespace flx
