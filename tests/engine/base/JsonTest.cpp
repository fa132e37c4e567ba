/*
 * Checks the forgiving readers that sit on top of Json, and the parsing and dumping of its text.
 * Get walks into a document and yields null where there is nothing, and the As functions turn what
 * they are given into a value or the caller's default, so a chain of reads needs no checks in
 * between. The text tests hold Parse to refusing bad or too deeply nested input by returning no
 * value, and hold objects to the order in which their keys first came.
 */
#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Json;
namespace json = engine::json;

namespace sample {
// Hidden is left out of the name list below, which gives the tests a member without a name.
enum class Mode { Play, Create, Hidden };
ENGINE_ENUM_NAMES(Mode, {Mode::Play, "Play"}, {Mode::Create, "Create"})
} // namespace sample

TEST(JsonRead, MissingKeysAndIndicesReadAsDefaultsWithoutInserting) {
    Json record = Json::parse(R"({"pos_x": "1.5", "children": [{"name": "lid"}], "count": 3})");
    // The copy is compared at the end of the test, so a read that slipped a null entry in for a
    // missing key would be caught.
    const Json before = record;

    EXPECT_TRUE(json::Get(record, "missing").is_null());
    EXPECT_TRUE(json::Get(record, "children").is_array());
    EXPECT_EQ(json::AsString(json::Get(json::Get(json::Get(record, "children"), 0), "name")), "lid");
    EXPECT_TRUE(json::Get(json::Get(record, "children"), 5).is_null());
    EXPECT_TRUE(json::Get(json::Get(record, "count"), "x").is_null()); // a number has no keys
    EXPECT_TRUE(json::Get(record, 0).is_null());                       // an object has no indices
    EXPECT_EQ(json::AsInt(json::Get(record, "missing"), 7), 7);
    EXPECT_EQ(json::AsString(json::Get(record, "missing"), "none"), "none");
    EXPECT_FALSE(json::IsTrueLenient(json::Get(record, "missing")));

    EXPECT_EQ(record, before);
}

TEST(JsonRead, NumbersAndNumberTextReadTheSame) {
    // The int column is the strict one. The text "1.5" gives the default 0 while the number 1.5 is
    // cut to 1, and "1E-05" reads as a double but is no integer text. A boolean is not taken as a
    // number, yet it has a text form; an array has neither.
    struct Case { Json value; double asDouble; int asInt; std::string asString; };
    const Case cases[] = {
        {Json("1.5"), 1.5, 0, "1.5"},          // "1.5" is no integer text: the int default
        {Json(1.5), 1.5, 1, "1.5"},
        {Json("-3"), -3, -3, "-3"},
        {Json(-3), -3, -3, "-3"},
        {Json("1E-05"), 1e-05, 0, "1E-05"},
        {Json(0.1), 0.1, 0, "0.1"},
        {Json(-2.9), -2.9, -2, "-2.9"},        // truncated toward zero
        {Json(int64_t(5000000000)), 5e9, 0, "5000000000"}, // beyond int: the default
        {Json("abc"), 0, 0, "abc"},
        {Json(""), 0, 0, ""},
        {Json(true), 0, 0, "true"},
        {Json::array({1}), 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_DOUBLE_EQ(json::AsDouble(c.value), c.asDouble);
        EXPECT_EQ(json::AsInt(c.value), c.asInt);
        EXPECT_EQ(json::AsString(c.value), c.asString);
    }
    EXPECT_FLOAT_EQ(json::AsFloat(Json("0.25")), 0.25f);
    // 1e300 is beyond the largest float, about 3.4e38, so the default comes back and not infinity.
    EXPECT_EQ(json::AsFloat(Json(1e300), 4.f), 4.f);
    EXPECT_EQ(json::AsInt64(Json("9000000000")), 9000000000);
    // The largest int64 is about 9.22e18, so 1e19 does not fit and the default is returned.
    EXPECT_EQ(json::AsInt64(Json(1e19), -1), -1);
}

TEST(JsonRead, BooleansFromText) {
    struct Case { Json value; bool expected; };
    // Text is compared without regard to case or surrounding blanks, and number text follows the
    // number rule: "0" is false and "2" is true.
    const Case cases[] = {
        {Json(true), true}, {Json(false), false},
        {Json("true"), true}, {Json("TRUE"), true}, {Json("False"), false}, {Json(" false "), false},
        {Json(1), true}, {Json(0), false}, {Json(0.5), true}, {Json("0"), false}, {Json("2"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(json::AsBool(c.value), c.expected);
    }
    // Neither boolean nor number: the caller's default.
    for (const Json& value : {Json("yes"), Json(""), Json(), Json::object()}) {
        SCOPED_TRACE(value.dump());
        // Asking with both defaults shows that the answer comes from the caller; one call alone
        // could match a fixed result by chance.
        EXPECT_FALSE(json::AsBool(value, false));
        EXPECT_TRUE(json::AsBool(value, true));
    }
}

TEST(JsonRead, TheTwoTruthRulesDifferOnCaseAndContainers) {
    struct Case { Json value; bool lenient; bool presence; };
    // Under both rules the number 0 counts as true, whereas AsBool reads it as false, so the three
    // cannot stand in for one another.
    const Case cases[] = {
        {Json(), false, false},
        {Json(true), true, true},
        {Json(false), false, false},
        {Json(1), true, true},
        {Json(0), true, true},
        {Json(0.0), true, true},
        {Json(""), false, false},
        {Json("false"), false, false},
        {Json("False"), false, true},  // only the lenient rule parses the boolean
        {Json(" false"), false, true},
        {Json("no"), true, true},
        {Json("true"), true, true},
        {Json::array(), true, false},  // containers count as absent for the presence rule
        {Json::object({{"a", 1}}), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(json::IsTrueLenient(c.value), c.lenient);
        EXPECT_EQ(json::IsPresentAndNotFalse(c.value), c.presence);
    }
}

TEST(JsonRead, EnumsByMemberName) {
    using sample::Mode;
    // Hidden cannot make this round trip: its name is empty, and empty text leads to no member.
    for (Mode mode : {Mode::Play, Mode::Create})
        EXPECT_EQ(json::EnumFromName<Mode>(json::EnumName(mode)), mode);
    EXPECT_EQ(json::EnumName(Mode::Create), "Create");
    EXPECT_EQ(json::EnumFromName<Mode>("Unknown"), std::nullopt);
    EXPECT_EQ(json::EnumFromName<Mode>("play"), std::nullopt); // names match exactly
    EXPECT_EQ(json::EnumFromName<Mode>(""), std::nullopt);
    EXPECT_EQ(json::EnumName(Mode::Hidden), "");
}

TEST(JsonText, ParseRefusesBadTextAndKeepsKeyOrder) {
    // The last text is a whole object with something after it; Parse must use up all of its input,
    // not stop at the first complete value.
    for (std::string_view bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(json::Parse(bad), std::nullopt);
    }
    auto document = json::Parse(R"({"z": 1, "a": [true, null], "m": "x"})");
    ASSERT_TRUE(document);
    EXPECT_EQ(json::Dump(*document), R"({"z":1,"a":[true,null],"m":"x"})");
    EXPECT_EQ(json::Dump(Json::parse("[1]"), 2), "[\n  1\n]");
    EXPECT_EQ(json::Dump(Json(std::string("a\xff"))), "\"a\xEF\xBF\xBD\""); // bad UTF-8 replaced, no throw
    // A length hint, short or long, changes nothing of the text.
    for (std::size_t hint : {1u, 4096u}) {
        EXPECT_EQ(json::Dump(*document, -1, hint), json::Dump(*document));
        EXPECT_EQ(json::Dump(Json::parse("[1]"), 2, hint), "[\n  1\n]");
        EXPECT_EQ(json::Dump(Json(std::string("a\xff")), -1, hint), "\"a\xEF\xBF\xBD\"");
    }
}

TEST(JsonText, LargeObjectsKeepTheirOrderAndARepeatedKeyItsFirstPlace) {
    std::string text = "{";
    // The keys fall from k4999 to k0, so a container that sorted them, or hashed them, would not
    // keep this order.
    for (int i = 0; i < 5000; ++i) text += "\"k" + std::to_string(4999 - i) + "\": " + std::to_string(i) + ",";
    text += R"("k10": "again", "small": {"b": 1, "a": 2, "b": 3}})";
    auto document = json::Parse(text);
    ASSERT_TRUE(document);
    // The loop adds 5000 keys and "small" one more; the second k10 replaces a value and adds no
    // entry.
    ASSERT_EQ(document->size(), 5001u);
    EXPECT_EQ(document->begin().key(), "k4999");
    EXPECT_EQ(document->items().begin().key(), "k4999");
    EXPECT_EQ(std::prev(document->end()).key(), "small");
    EXPECT_EQ(json::AsString(json::Get(*document, "k10")), "again") << "the last value wins";
    // k10 is written when 4999 - i = 10, that is at i = 4989, and the later value must not move it
    // to the end.
    EXPECT_EQ(std::distance(document->begin(), document->find("k10")), 4989) << "in the first place";
    EXPECT_EQ(json::Dump(json::Get(*document, "small")), R"({"b":3,"a":2})");

    Json built = Json::object();
    json::AppendNew(built, "z", 1);
    json::AppendNew(built, "a", 2);
    EXPECT_EQ(json::Dump(built), R"({"z":1,"a":2})");
}

TEST(JsonText, NestingDeeperThanTheLimitIsRefused) {
    // A depth of 2 gives "[[]]", so the text is well formed at any depth and can be refused only
    // for its nesting.
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    EXPECT_TRUE(json::Parse(nested(json::MaxDepth)));
    EXPECT_EQ(json::Parse(nested(json::MaxDepth + 1)), std::nullopt);
    // Recursing once for each of these brackets could exhaust the stack, so the refusal has to
    // come at the limit and not after the whole text is read.
    EXPECT_EQ(json::Parse(nested(100000)), std::nullopt);
}
