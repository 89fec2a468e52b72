/*
 * Checks the XML reader from parsing to single values. XmlDocument::Parse takes the whole text and
 * either offers a root element or leaves a message in Error; from the root, XmlElement handles
 * lead to children, attributes and text. Lookups that find nothing give an empty result or the
 * caller's fallback instead of failing. Each Parse replaces what the document held before, and the
 * tests cover that along with moved documents, other encodings and very deep nesting.
 */
#include "engine/data/XmlDocument.h"

#include <gtest/gtest.h>

using engine::XmlDocument;
using engine::XmlElement;

namespace {

// Each entry is a different trap for text handling: escaped characters, a lone space, CDATA,
// non-ASCII letters, no text at all and a line break. The declaration follows the opening
// parenthesis directly because XML allows nothing before it.
const char* const LANGUAGE = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- German -->
<Language ID="de" LANG="Deutsch">
  <Text key="PLAY">Spielen</Text>
  <Text key="CASH">Geld &amp; Kristalle: &lt;%1&gt;</Text>
  <Text key="SPACE"> </Text>
  <Text key="CDATA"><![CDATA[a <b> c]]></Text>
  <Text key="RU">Играть</Text>
  <Text key="EMPTY"></Text>
  <Text key="LINES">one
two</Text>
</Language>
)";

// The two layers are separated by an objectgroup, so collecting them by name has to look past
// other elements. The second object has no width, which the fallback check relies on.
const char* const TILE_MAP = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="4" height="2" tilewidth="64" tileheight="64">
 <tileset firstgid="1" source="ground.tsx"/>
 <layer name="ground" width="4" height="2">
  <data encoding="csv">
1,2,3,4,
5,6,7,8
</data>
 </layer>
 <objectgroup name="spawns">
  <object id="1" type="alien" x="96.5" y="-32" width="64" height="64"/>
  <object id="2" type="hero" x="10" y="20"/>
 </objectgroup>
 <layer name="decoration" width="4" height="2">
  <data encoding="csv">0,0,0,0,0,0,0,9</data>
 </layer>
</map>
)";

// Turns elements into a plain list of names, in the order given, so that a whole sequence can be
// compared at once.
std::vector<std::string> Names(const std::vector<XmlElement>& elements) {
    std::vector<std::string> names;
    for (const XmlElement& element : elements) {
        names.emplace_back(element.Name());
    }
    return names;
}

} // namespace

TEST(XmlDocument, ReadsALanguageFile) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse(LANGUAGE)) << document.Error();
    EXPECT_TRUE(document.Error().empty());
    // Asking for the root by name gives nothing if the root is called something else, so this also
    // checks the kind of file.
    const auto root = document.Root("Language");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Attribute("ID"), "de");
    EXPECT_EQ(root->Attribute("LANG"), "Deutsch");

    // A list of pairs rather than a map, so the order of the entries is compared too.
    std::vector<std::pair<std::string, std::string>> entries;
    // Only elements count as children; the line breaks and indentation between entries do not
    // appear.
    for (const XmlElement& entry : root->Children()) {
        entries.emplace_back(entry.Attribute("key"), entry.Text());
    }
    // The single space must survive. Trimming it, or dropping text made only of white space, would
    // make SPACE equal to EMPTY.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"PLAY", "Spielen"},
        {"CASH", "Geld & Kristalle: <%1>"},
        {"SPACE", " "},
        {"CDATA", "a <b> c"},
        {"RU", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C"},
        {"EMPTY", ""},
        {"LINES", "one\ntwo"},
    };
    EXPECT_EQ(entries, expected);
}

TEST(XmlDocument, ReadsATileMap) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse(TILE_MAP)) << document.Error();
    const auto map = document.Root("map");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->IntAttribute("width"), 4);
    EXPECT_EQ(map->IntAttribute("tilewidth"), 64);
    EXPECT_EQ(Names(map->Children()), (std::vector<std::string>{"tileset", "layer", "objectgroup", "layer"}));

    const auto tileset = map->Child("tileset");
    ASSERT_TRUE(tileset);
    EXPECT_EQ(tileset->IntAttribute("firstgid"), 1);
    EXPECT_EQ(tileset->Attribute("source"), "ground.tsx");

    const std::vector<XmlElement> layers = map->Children("layer");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].Attribute("name"), "ground");
    EXPECT_EQ(layers[1].Attribute("name"), "decoration");
    const auto data = layers[0].Child("data");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Attribute("encoding"), "csv");
    // The text comes back untrimmed, with the line breaks next to the tags, so whoever splits the
    // numbers has to allow for them.
    EXPECT_EQ(data->Text(), "\n1,2,3,4,\n5,6,7,8\n");

    const auto objects = map->Child("objectgroup")->Children("object");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_FLOAT_EQ(objects[0].FloatAttribute("x"), 96.5f);
    EXPECT_FLOAT_EQ(objects[0].FloatAttribute("y"), -32.0f);
    // The object lacks this attribute, so the value is the fallback passed in.
    EXPECT_FLOAT_EQ(objects[1].FloatAttribute("width", 1.5f), 1.5f);
    EXPECT_FALSE(map->Child("properties"));
    EXPECT_TRUE(map->Children("properties").empty());
}

TEST(XmlDocument, AttributesFallBackWhenAbsentOrNotNumbers) {
    struct Case {
        const char* value;
        int asInt;     // with fallback -1
        float asFloat; // with fallback -1
    };
    // The whole value must be a number, apart from spaces around it: "12abc" gives the fallback
    // and not 12. An integer is never made by cutting a real, so "0.25" falls back as int.
    // 2147483648 is one too large for int but fine as float, while 1e50 is too large for both.
    const Case cases[] = {
        {"12", 12, 12.0f},
        {" 7 ", 7, 7.0f},
        {"-3", -3, -3.0f},
        {"0.25", -1, 0.25f},
        {"1e3", -1, 1000.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"2147483648", -1, 2147483648.0f},
        {"12abc", -1, -1.0f},
        {"+5", -1, -1.0f},
        {"", -1, -1.0f},
        {"0x10", -1, -1.0f},
        {"1,5", -1, -1.0f},
        {"nan", -1, -1.0f},
        {"inf", -1, -1.0f},
        {"1e50", -1, -1.0f},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        // The value is pasted in unescaped, so a new case must not contain a quote, an ampersand
        // or a less-than sign.
        ASSERT_TRUE(document.Parse(std::string("<e v=\"") + c.value + "\"/>"));
        const XmlElement e = *document.Root("e");
        // Holds for the empty value too: an attribute that is present but empty differs from one
        // that is absent.
        EXPECT_TRUE(e.HasAttribute("v"));
        EXPECT_EQ(e.Attribute("v"), c.value);
        EXPECT_EQ(e.IntAttribute("v", -1), c.asInt) << '"' << c.value << '"';
        EXPECT_EQ(e.FloatAttribute("v", -1.0f), c.asFloat) << '"' << c.value << '"';
    }
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<e/>"));
    const XmlElement e = *document.Root();
    EXPECT_FALSE(e.HasAttribute("v"));
    EXPECT_EQ(e.Attribute("v"), "");
    EXPECT_EQ(e.Attribute("v", "none"), "none");
    EXPECT_EQ(e.IntAttribute("v"), 0);
    EXPECT_EQ(e.IntAttribute("v", 5), 5);
    EXPECT_EQ(e.FloatAttribute("v", 2.5f), 2.5f);
}

TEST(XmlDocument, MalformedTextGivesNothing) {
    // A document needs exactly one root, hence the cases with none and with two. The last string
    // passes its length, 8, because it contains a zero byte at which the constructor would
    // otherwise stop.
    const std::string cases[] = {
        "",
        "   ",
        "plain text",
        "<?xml version=\"1.0\"?>",
        "<Language>",
        "<a></b>",
        "<a/><b/>",
        "<Language></Language><Text key=\"LOST\"/>",
        std::string("<a>\0</a>", 8),
    };
    for (const std::string& c : cases) {
        XmlDocument document;
        EXPECT_FALSE(document.Parse(c)) << c;
        EXPECT_FALSE(document.Error().empty()) << c;
        EXPECT_FALSE(document.Root()) << c;
    }
}

TEST(XmlDocument, FailedParseClearsTheOldContentAndSuccessClearsTheError) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<map/>"));
    EXPECT_FALSE(document.Parse("<map>"));
    // The message has to say where in the text parsing stopped.
    EXPECT_NE(document.Error().find("offset"), std::string::npos) << document.Error();
    // The map from the first parse must be gone, so a caller cannot go on with old content by
    // mistake.
    EXPECT_FALSE(document.Root());
    ASSERT_TRUE(document.Parse("<Language/>"));
    EXPECT_TRUE(document.Error().empty());
    EXPECT_TRUE(document.Root("Language"));
    EXPECT_FALSE(document.Root("map"));
}

TEST(XmlDocument, ElementsStayValidWhenTheDocumentMoves) {
    XmlDocument first;
    ASSERT_TRUE(first.Parse(TILE_MAP));
    // Taken from the first document and used after the move, so a handle must depend on the parsed
    // nodes and not on the address of the document object.
    const XmlElement layer = first.Root()->Children("layer")[1];
    XmlDocument second = std::move(first);
    EXPECT_EQ(layer.Attribute("name"), "decoration");
    EXPECT_EQ(second.Root()->Children("layer")[1].Child("data")->Text(), "0,0,0,0,0,0,0,9");
}

TEST(XmlDocument, ReadsUtf8AndUtf16WithByteOrderMarks) {
    XmlDocument utf8;
    ASSERT_TRUE(utf8.Parse("\xEF\xBB\xBF<Language ID=\"ru\">\xD0\x96</Language>")) << utf8.Error();
    EXPECT_EQ(utf8.Root("Language")->Text(), "\xD0\x96");

    constexpr char WIDE[] = "\xFF\xFE<\0a\0>\0\x16\x04<\0/\0a\0>\0"; // "<a>Ж</a>" in UTF-16LE
    // The array is 19 bytes: the mark, eight characters of two bytes each, and the terminator the
    // compiler adds. Subtracting one drops only that terminator and keeps the zero that completes
    // the last character.
    const std::string utf16(WIDE, sizeof WIDE - 1);
    XmlDocument wide;
    ASSERT_TRUE(wide.Parse(utf16)) << wide.Error();
    // Text is handed out as UTF-8 whatever the input was, so U+0416 arrives as D0 96.
    EXPECT_EQ(wide.Root("a")->Text(), "\xD0\x96");
}

TEST(XmlDocument, TextJoinsNestedCharacterDataEvenWhenDeep) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<t>Hello <b>bold <i>deep</i></b> world<!-- skip --></t>"));
    // Pieces are joined in document order with their spaces kept, and the comment adds nothing.
    EXPECT_EQ(document.Root()->Text(), "Hello bold deep world");

    // Far deeper than a recursive walk could go on a thread's stack.
    constexpr int DEPTH = 200000;
    std::string deep;
    for (int i = 0; i < DEPTH; ++i) {
        deep += "<n>";
    }
    deep += "x";
    for (int i = 0; i < DEPTH; ++i) {
        deep += "</n>";
    }
    // Parsing has to cope with the depth as well, not only the collecting of text.
    ASSERT_TRUE(document.Parse(deep)) << document.Error();
    EXPECT_EQ(document.Root()->Text(), "x");
}
