/*
 * Checks that records turn into JSON text and back without loss, and that bad text is refused with
 * a useful message. The local records list their members with QUORBEL_JSON_FIELDS; Json::ToText
 * writes those members in list order, and Json::FromText reads text into an object that already
 * exists, so members the text lacks keep their values. A failed read returns false and describes
 * the problem through the optional error string. Many expectations are exact strings, so
 * reordering a field list or changing how numbers are spelled breaks them. The tests share the
 * record types and small helpers but no state.
 */
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <random>

using engine::Json;

namespace {

// Travels as its number: MEAT is written as 5 and CRYSTAL as -2, so renaming a member leaves
// stored text readable while renumbering does not.
enum class Kind : int { NONE = 0, MEAT = 5, CRYSTAL = -2 };

// The tests fill this by position, as in {4, true, "b"}, so the declaration order matters as well
// as the order in the field list.
struct Inner {
    int x = 0;
    bool flag = false;
    std::string name;
    QUORBEL_JSON_FIELDS(x, flag, name)
};

// Holds one member for each kind of value the reader and writer are tested on. The expected texts
// and error messages below spell these names, so a rename has to be made there too.
struct Sample {
    std::int64_t big = 0;
    float ratio = 0.0f;
    double time = 0.0;
    bool on = false;
    Kind kind = Kind::NONE;
    std::vector<int> list;
    Inner inner;
    std::vector<Inner> inners;
    std::string text;
    int unsaved = 7;  // left out of the field list
    std::uint8_t level = 0;
    QUORBEL_JSON_FIELDS(big, ratio, time, on, kind, list, inner, inners, text, level)
};

// The macro has to accept an empty list; such a record is written as {} and has no member that
// could be missing.
struct Empty {
    QUORBEL_JSON_FIELDS()
};

// Covers element types that need care: vector<bool> yields proxies rather than bool references,
// grid nests one list in another, and huge exceeds the signed 64-bit range.
struct Lists {
    std::vector<bool> flags;
    std::vector<std::string> names;
    std::vector<std::vector<int>> grid;
    std::vector<Kind> kinds;
    std::uint64_t huge = 0;
    QUORBEL_JSON_FIELDS(flags, names, grid, kinds, huge)
};

struct Reals {
    float f = 0.0f;
    double d = 0.0;
    QUORBEL_JSON_FIELDS(f, d)
};

// Gives every member a value other than its default, so a member that is skipped in writing or
// reading shows up as a difference.
Sample MakeSample() {
    Sample s;
    s.big = -9007199254740993;  // not representable as a double
    s.ratio = 0.1f;
    // The sum is not the double nearest 0.3; it takes 17 significant digits, 0.30000000000000004,
    // to read back the same.
    s.time = 0.1 + 0.2;
    s.on = true;
    s.kind = Kind::MEAT;
    s.list = {1, 2, 3};
    // Mixes a two-byte UTF-8 character, which is written unescaped, with a quote and a backslash,
    // which must be escaped.
    s.inner = {4, true, "\xC3\xA9\"q\\"};
    s.inners = {{1, false, ""}, {-2, true, "b"}};
    s.text = "line\nbreak";
    // Differs from the default 7, so the round trip can tell a member that was left out from one
    // that was carried over.
    s.unsaved = 99;
    // The largest value of the type; it must appear as the number 255 and not as a character.
    s.level = 255;
    return s;
}

}  // namespace

TEST(Json, WritesFieldsInListOrderWithoutWhitespace) {
    EXPECT_EQ(Json::ToText(MakeSample()),
              R"({"big":-9007199254740993,"ratio":0.1,"time":0.30000000000000004,"on":true,"kind":5,)"
              R"("list":[1,2,3],"inner":{"x":4,"flag":true,"name":"é\"q\\"},)"
              R"("inners":[{"x":1,"flag":false,"name":""},{"x":-2,"flag":true,"name":"b"}],)"
              R"("text":"line\nbreak","level":255})");
    EXPECT_EQ(Json::ToText(Empty{}), "{}");
    // The outermost value need not be a record: a list of records is written directly as an array.
    EXPECT_EQ(Json::ToText(std::vector<Inner>{{3, false, "c"}}), R"([{"x":3,"flag":false,"name":"c"}])");
}

TEST(Json, RoundTripsEveryKindOfField) {
    const Sample original = MakeSample();
    Sample read;
    std::string error;
    ASSERT_TRUE(Json::FromText(Json::ToText(original), read, &error)) << error;
    EXPECT_EQ(read.big, original.big);
    // Comparing the bits is stricter than comparing the values, which would let 0.0 pass for -0.0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.ratio), std::bit_cast<std::uint32_t>(original.ratio));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read.time), std::bit_cast<std::uint64_t>(original.time));
    EXPECT_EQ(read.on, original.on);
    EXPECT_EQ(read.kind, original.kind);
    EXPECT_EQ(read.list, original.list);
    EXPECT_EQ(read.inner.name, original.inner.name);
    ASSERT_EQ(read.inners.size(), 2u);
    EXPECT_EQ(read.inners[1].x, -2);
    EXPECT_TRUE(read.inners[1].flag);
    EXPECT_EQ(read.text, original.text);
    // The reader never saw the 99, so the fresh object still has its own default.
    EXPECT_EQ(read.unsaved, 7);
    EXPECT_EQ(read.level, 255);

    Lists lists;
    lists.flags = {true, false, true};
    lists.names = {"a", "", "c"};
    lists.grid = {{1}, {}, {2, 3}};
    lists.kinds = {Kind::CRYSTAL, Kind::MEAT};
    // 18446744073709551615 does not fit a signed 64-bit integer, so this fails if the value passes
    // through one.
    lists.huge = std::numeric_limits<std::uint64_t>::max();
    const std::string text = Json::ToText(lists);
    EXPECT_EQ(text, R"({"flags":[true,false,true],"names":["a","","c"],"grid":[[1],[],[2,3]],"kinds":[-2,5],)"
                    R"("huge":18446744073709551615})");
    Lists back;
    // Leaves out the error string, which callers may do when they only need success or failure.
    ASSERT_TRUE(Json::FromText(text, back));
    EXPECT_EQ(back.flags, lists.flags);
    EXPECT_EQ(back.names, lists.names);
    EXPECT_EQ(back.grid, lists.grid);
    EXPECT_EQ(back.kinds, lists.kinds);
    EXPECT_EQ(back.huge, lists.huge);
}

TEST(Json, SixtyFourBitIntegersAreExact) {
    // 9007199254740993 is 2^53 + 1. A detour through double would turn it into 9007199254740992,
    // so integers have to stay integers in both directions.
    for (const std::int64_t value :
         {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0},
          std::int64_t{9007199254740993}, std::numeric_limits<std::int64_t>::max()}) {
        Sample s;
        s.big = value;
        const std::string text = Json::ToText(s);
        // The closing comma makes the match cover the whole number; without it, a search for -1
        // would also accept -10.
        EXPECT_NE(text.find("\"big\":" + std::to_string(value) + ","), std::string::npos) << text;
        Sample back;
        ASSERT_TRUE(Json::FromText(text, back));
        EXPECT_EQ(back.big, value);
    }
}

TEST(Json, FloatsAndDoublesReadBackBitForBit) {
    std::vector<float> floats = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 16777216.0f, 3.4028235e38f, -3.4028235e38f,
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::epsilon(),
                                 // The one finite float whose shortest text, read as a double,
                                 // rounds to a neighbour: it must be written another way.
                                 std::bit_cast<float>(std::uint32_t{0x15ae43fd})};
    std::vector<double> doubles = {0.1, -0.0, 1e300, 5e-324, std::numeric_limits<double>::max(), 1.0 / 3.0};
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(1234);
    while (floats.size() < 20000) {
        // Random bits rather than random values reach all exponents, including the denormal
        // numbers near zero.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaN are left out because they are written as null and cannot come back
        // bit for bit.
        if (std::isfinite(f)) {
            floats.push_back(f);
        }
    }
    while (doubles.size() < 5000) {
        const double d = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        if (std::isfinite(d)) {
            doubles.push_back(d);
        }
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        Reals r;
        r.f = floats[i];
        // There are 20000 floats and 5000 doubles, so the index wraps and each double is used four
        // times.
        r.d = doubles[i % doubles.size()];
        const std::string text = Json::ToText(r);
        Reals back;
        ASSERT_TRUE(Json::FromText(text, back)) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.f), std::bit_cast<std::uint32_t>(r.f)) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back.d), std::bit_cast<std::uint64_t>(r.d)) << text;
    }
    // Floats print in their own short form, not as the widened double.
    EXPECT_EQ(Json::ToText(Reals{0.1f, 2.5}), R"({"f":0.1,"d":2.5})");
    // A whole number keeps its ".0", which marks it as a real; the integer reader refuses 1.0 for
    // that reason.
    EXPECT_EQ(Json::ToText(Reals{1.0f, 0.0}), R"({"f":1.0,"d":0.0})");
}

TEST(Json, NonFiniteNumbersBecomeNullAndReadAsNaN) {
    // JSON has no spelling for these values. The step loses information: infinity goes out as null
    // and comes back as NaN.
    const std::string text = Json::ToText(Reals{std::numeric_limits<float>::infinity(), std::nan("")});
    EXPECT_EQ(text, R"({"f":null,"d":null})");
    Reals back;
    ASSERT_TRUE(Json::FromText(text, back));
    EXPECT_TRUE(std::isnan(back.f));
    EXPECT_TRUE(std::isnan(back.d));
}

TEST(Json, AbsentMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    Sample s;
    s.big = 42;
    s.list = {9};
    s.inner.x = 3;
    s.inner.name = "kept";
    std::string error;
    // "big2" begins like the known member big and must not be taken for it; "future" shows that an
    // unknown member is skipped with all it contains.
    ASSERT_TRUE(Json::FromText(R"({"future":{"a":[1,2]},"on":true,"inner":{"x":8,"extra":null},"big2":1})", s,
                               &error))
        << error;
    EXPECT_EQ(s.big, 42);
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.list, std::vector<int>{9});
    // A nested record is merged and not replaced: x goes from 3 to 8 while name, absent from the
    // text, stays.
    EXPECT_EQ(s.inner.x, 8);
    EXPECT_EQ(s.inner.name, "kept");

    // Order in the text does not matter; a list in the text replaces the whole list.
    ASSERT_TRUE(Json::FromText(R"({"list":[],"big":-1})", s));
    EXPECT_EQ(s.big, -1);
    EXPECT_TRUE(s.list.empty());
}

TEST(Json, EmptyAndMalformedTextReadAsNothing) {
    // Some cases are less plain than a missing bracket: comments are refused by default, 1e999 is
    // well formed but too large for a double, and the last string holds a UTF-8 sequence cut
    // short.
    const std::string cases[] = {
        "",
        " ",
        "{",
        R"({"big":})",
        R"({"big":1,})",
        R"({"big":1} {})",
        "[1,2",
        "nul",
        "{'big':1}",
        R"({"big":1 // note
})",
        "\xFF",
        R"({"time":1e999})",
        "{\"text\":\"\xC3\"}",
        std::string(100000, '['),
    };
    for (const std::string& c : cases) {
        Sample s;
        // A marker for partial reads. Two of the texts set big to 1 before the mistake comes, so
        // storing members while still parsing would leave 1 here.
        s.big = 5;
        std::string error;
        EXPECT_FALSE(Json::FromText(c, s, &error)) << c.substr(0, 20);
        EXPECT_FALSE(error.empty()) << c.substr(0, 20);
        EXPECT_EQ(s.big, 5) << c.substr(0, 20);
    }
    std::string error;
    Sample s;
    EXPECT_FALSE(Json::FromText("", s, &error));
    EXPECT_EQ(error, "empty text");
}

TEST(Json, AMemberOfTheWrongTypeFailsTheWholeRead) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each message starts with the path of the offending member. Range is judged by the target
    // type: 9223372036854775808 is one above the largest signed 64-bit value, and 3.4028236e38
    // lies just beyond the largest float.
    const Case cases[] = {
        {"[]", "expected an object, found array"},
        {"null", "expected an object, found null"},
        {R"({"big":"1"})", "big: expected an integer, found string"},
        {R"({"big":1.0})", "big: expected an integer, found number 1.0"},
        {R"({"big":9223372036854775808})", "big: expected a smaller integer"},
        {R"({"level":256})", "level: expected a smaller integer"},
        {R"({"level":-1})", "level: expected an integer in range"},
        {R"({"ratio":"0.5"})", "ratio: expected a number, found string"},
        {R"({"ratio":1e39})", "ratio: expected a number in range"},
        {R"({"ratio":3.4028236e38})", "ratio: expected a number in range"},
        {R"({"on":1})", "on: expected a boolean, found number 1"},
        {R"({"kind":"MEAT"})", "kind: expected an integer, found string"},
        {R"({"kind":2147483648})", "kind: expected a smaller integer"},
        {R"({"text":5})", "text: expected a string, found number 5"},
        {R"({"list":{}})", "list: expected an array, found object"},
        {R"({"list":[1,"2"]})", "list[1]: expected an integer, found string"},
        {R"({"inner":[]})", "inner: expected an object, found array"},
        {R"({"inners":[{"x":1},{"name":null}]})", "inners[1].name: expected a string, found null"},
    };
    for (const Case& c : cases) {
        Sample s;
        std::string error;
        EXPECT_FALSE(Json::FromText(c.text, s, &error)) << c.text;
        // Searching backwards from position 0 can only match at the start, so this tests a prefix
        // and lets the message go on with further detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
    Lists lists;
    std::string error;
    EXPECT_FALSE(Json::FromText(R"({"grid":[[1],[2,true]]})", lists, &error));
    // Indexes count from zero, one pair of brackets per list: the boolean is the second element of
    // the second row.
    EXPECT_EQ(error, "grid[1][1]: expected an integer, found boolean");
}

TEST(Json, EnumerationValuesOutsideTheMembersReadAsThemselves) {
    Sample s;
    // The number is checked against the range of int, not against the listed members, so code that
    // switches on a kind read from text must expect others.
    ASSERT_TRUE(Json::FromText(R"({"kind":42})", s));
    EXPECT_EQ(static_cast<int>(s.kind), 42);
}

TEST(Json, InvalidUtf8InStringsIsReplacedNotThrown) {
    // Writing is lenient where reading is strict: the stray byte becomes U+FFFD (EF BF BD), which
    // keeps the text valid, but the original byte is lost.
    Inner inner{1, false, "ok\xFFok"};
    const std::string text = Json::ToText(inner);
    EXPECT_EQ(text, "{\"x\":1,\"flag\":false,\"name\":\"ok\xEF\xBF\xBDok\"}");
    Inner back;
    ASSERT_TRUE(Json::FromText(text, back));
    EXPECT_EQ(back.name, "ok\xEF\xBF\xBDok");
}

namespace {

// depth arrays, one inside the other.
std::string Nested(int depth) {
    // Nested(2) gives "[[]]".
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

}  // namespace

TEST(Json, NestingBeyondTheLimitIsRefusedBeforeItIsBuilt) {
    struct Case {
        std::string text;
        bool read;
    };
    // The outer object counts as a level. With MAX_DEPTH at 128, 127 arrays inside it make exactly
    // 128 and are read, while 128 arrays make 129 and are refused. Members the record does not
    // know count as well.
    const Case cases[] = {
        {"{\"list\":[1],\"deep\":" + Nested(Json::MAX_DEPTH - 1) + "}", true},
        {"{\"list\":[1],\"deep\":" + Nested(Json::MAX_DEPTH) + "}", false},
        {"{\"deep\":[{\"a\":" + Nested(Json::MAX_DEPTH) + "}]}", false},
        // An unknown member followed by another: copying the deep value as the object grows
        // once overflowed the stack.
        {"{\"x\":" + Nested(100000) + ",\"y\":0}", false},
        {[] {
             std::string objects;
             for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
             return objects + "0" + std::string(100000, '}');
         }(),
         false},
    };
    for (const Case& c : cases) {
        // Shows only the start and the length, since some of these texts run to hundreds of
        // thousands of characters.
        SCOPED_TRACE(c.text.substr(0, 30) + " " + std::to_string(c.text.size()));
        Sample s;
        std::string error;
        EXPECT_EQ(Json::FromText(c.text, s, &error), c.read) << error;
        // The limit must also hold for a plain parse into the other document type, without any
        // record involved.
        EXPECT_EQ(Json::Parse<nlohmann::json>(c.text).has_value(), c.read);
        if (!c.read) {
            EXPECT_EQ(error, "nested deeper than 128 levels");
        }
    }
}

TEST(Json, ParseOffersTheParsersFilterAndComments) {
    // The filter drops every member named "drop"; comments only where asked for.
    const nlohmann::ordered_json::parser_callback_t filter =
        [](int, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) {
            // Returning false at a key event discards that key and its value; every other event is
            // let through.
            return event != nlohmann::ordered_json::parse_event_t::key || parsed != "drop";
        };
    const std::string text = "{\"keep\":1, /* note */ \"drop\":[2]}";
    std::string error;
    // A filter alone does not allow comments; that takes the last argument, passed as true below.
    EXPECT_FALSE(Json::Parse(text, &error, filter));
    EXPECT_FALSE(error.empty());
    const auto doc = Json::Parse(text, &error, filter, true);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->dump(), "{\"keep\":1}");
}

TEST(Json, EveryMemberIsRequiredWhenAsked) {
    Inner inner;
    std::string error;
    EXPECT_TRUE(
        Json::FromText(R"({"x":1,"flag":true,"name":"a","extra":0})", inner, &error, Json::Members::ALL));
    // The extra member above was fine, so ALL only demands that listed members are present and
    // does not forbid others.
    EXPECT_FALSE(Json::FromText(R"({"x":1,"name":"a"})", inner, &error, Json::Members::ALL));
    EXPECT_EQ(error, "missing member flag");
    // Only the top level: a nested record may lack members.
    Sample s = MakeSample();
    std::string text = Json::ToText(s);
    // Cuts x out of the nested record. The 15 is the length of the text searched for, and the two
    // must change together.
    text.replace(text.find("\"inner\":{\"x\":4,"), 15, "\"inner\":{");
    EXPECT_TRUE(Json::FromText(text, s, &error, Json::Members::ALL)) << error;
    EXPECT_TRUE(Json::FromText(R"({"x":1})", inner, &error));
    Empty empty;
    EXPECT_TRUE(Json::FromText("{}", empty, &error, Json::Members::ALL));
}
