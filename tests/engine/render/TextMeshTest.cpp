/*
 * Checks how text is measured, laid out and turned into a picture, from the TextMesh component
 * down to the TextLayout beneath it. The component tests put a text on a scaled object, change its
 * public fields directly and then query bounds, line count or Prepare, which must reflect the new
 * values without any explicit refresh. Local bounds are in object units and world bounds in
 * pixels, related by the object's scale. The scene and the font library are singletons, so the
 * tests put back what they change there.
 */
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

// A font size of 40 is 40 / 10 = 4 local units tall, and 4 * 12.25 = 49 pixels, the line height
// that the expectations below use.
constexpr float kTextScale = 12.25f;

// Clears the shared scene before and after each test, so objects do not carry over. The pointers
// from MakeText are for use within one test only.
class TextMeshTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::Get().Clear(); }
    void TearDown() override { Scene::Get().Clear(); }

    // A text on an object of the game's usual text scale, size 40: 49 pixels a line.
    TextMesh* MakeText(const std::string& s, FontFace face) {
        SceneObject* o = test::MakeObject("text", {960, 540, 0});
        o->transform.localScale = {kTextScale, kTextScale, 1};
        auto* t = o->AddComponent<TextMesh>();
        t->face = face;
        t->fontSize = 40;
        t->SetText(s);
        return t;
    }
};

struct FaceCase {
    const char* name;
    FontFace face;
    const char* text;
    const char* longText; // wraps
};

const FaceCase kFaces[] = {
    {"latin", FontFace::LATIN, "Hello, Привет!",
     "The quick brown fox jumps over the lazy dog. Съешь же ещё этих мягких французских булок."},
    {"chinese", FontFace::CHINESE, "你好，世界",
     "床前明月光，疑是地上霜。举头望明月，低头思故乡。春眠不觉晓，处处闻啼鸟。"},
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FaceCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class TextMeshFaceTest : public TextMeshTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(TextMeshFaceTest, OneLineIsFontSizeTimesScaleOverTenTall) {
    TextMesh* t = MakeText(GetParam().text, GetParam().face);
    const Rect world = t->WorldBounds();
    // At least two line heights wide, which rules out a text that measured as empty or as a single
    // glyph.
    EXPECT_GT(world.w, 49 * 2);
    EXPECT_NEAR(world.h, 40 * kTextScale / 10, 1.0);
    EXPECT_EQ(t->LineCount(), 1);
    // Middle-centre anchor: the box is centred on the object.
    EXPECT_NEAR(world.x + world.w / 2, 960, 0.5);
    EXPECT_NEAR(world.y + world.h / 2, 540, 0.5);
    EXPECT_NEAR(t->LocalBounds().h, 4.0f, 0.1f);
}

TEST_P(TextMeshFaceTest, WrappingMakesItTallerAndNoWiderThanTheWrapWidth) {
    TextMesh* t = MakeText(GetParam().longText, GetParam().face);
    const Rect unwrapped = t->WorldBounds();
    t->wrapWidth = 40; // local units: 490 pixels
    const Rect wrapped = t->WorldBounds();
    EXPECT_GT(unwrapped.w, 490);
    EXPECT_LE(wrapped.w, 490);
    // The lower bound, 294 pixels, catches wrapping that breaks lines far too early and would
    // still pass the upper limit.
    EXPECT_GT(wrapped.w, 490 * 0.6);
    EXPECT_GE(t->LineCount(), 2);
    EXPECT_NEAR(wrapped.h, t->LineCount() * 49, 1.5);
    EXPECT_GT(wrapped.h, unwrapped.h);
}

TEST_P(TextMeshFaceTest, AutoSizeShrinksToFitTheBox) {
    TextMesh* t = MakeText(GetParam().longText, GetParam().face);
    t->autoSize = true;
    t->minFontSize = 10;
    t->maxFontSize = 40;
    t->wrapWidth = 40;
    // At size 40 a line is 4 units tall, so the box holds three. The Chinese text has 36 glyphs of
    // about 4 units, ten to a line, which makes four lines or 16 units, so the size has to drop.
    t->autoSizeBox = {40, 12};
    const Rect local = t->LocalBounds();
    EXPECT_LT(t->EffectiveFontSize(), 40);
    EXPECT_GE(t->EffectiveFontSize(), 10);
    EXPECT_LE(local.w, 40 + 1e-3);
    EXPECT_LE(local.h, 12 + 1e-3);
    // A size one pixel larger would not fit: it took the largest.
    TextMesh* bigger = MakeText(GetParam().longText, GetParam().face);
    bigger->wrapWidth = 40;
    // One pixel of line height equals 10 / 12.25, about 0.82, in font size. This second text has a
    // fixed size, so its bounds show what the search would have got one step higher.
    bigger->fontSize = t->EffectiveFontSize() + 10 / kTextScale;
    const Rect b = bigger->LocalBounds();
    // Overflowing in either direction is enough to make the larger size unfit.
    EXPECT_TRUE(b.w > 40 || b.h > 12) << b.w << " x " << b.h;

    // A short text keeps the largest size.
    t->SetText("OK");
    // Auto-sizing is still on, so this also shows that the size grows back after the long text had
    // shrunk it, up to maxFontSize.
    EXPECT_NEAR(t->EffectiveFontSize(), 40, 0.5);
}

// The case name becomes the test name's suffix, so it may contain only letters, digits and
// underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(Faces, TextMeshFaceTest, ::testing::ValuesIn(kFaces),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TextMeshTest, ChineseGlyphsAreAboutOneLineSquare) {
    // Real CJK glyphs are one em wide; a missing-glyph box or a wrong face would not be.
    TextMesh* t = MakeText("你好世界", FontFace::CHINESE);
    // Four glyphs of 49 pixels make 196, with a tenth, 19.6 pixels, allowed either way.
    EXPECT_NEAR(t->WorldBounds().w, 4 * 49, 4 * 49 * 0.1);
}

TEST_F(TextMeshTest, AnchorPlacesTheBox) {
    TextMesh* t = MakeText("Anchor", FontFace::LATIN);
    // Measured once under the initial anchor, since an anchor moves the box without resizing it.
    const float w = t->LocalBounds().w, h = t->LocalBounds().h;
    struct Case {
        TextAnchor anchor;
        float x, y;
    };
    // The expected x and y are the box's lower-left corner relative to the object, with y pointing
    // up. An upper anchor therefore gives -h, as the box hangs below the object, and a lower one
    // gives 0.
    const Case cases[] = {{TextAnchor::UPPER_LEFT, 0, -h},
                          {TextAnchor::UPPER_CENTER, -w / 2, -h},
                          {TextAnchor::UPPER_RIGHT, -w, -h},
                          {TextAnchor::MIDDLE_LEFT, 0, -h / 2},
                          {TextAnchor::MIDDLE_CENTER, -w / 2, -h / 2},
                          {TextAnchor::MIDDLE_RIGHT, -w, -h / 2},
                          {TextAnchor::LOWER_LEFT, 0, 0},
                          {TextAnchor::LOWER_CENTER, -w / 2, 0},
                          {TextAnchor::LOWER_RIGHT, -w, 0}};
    for (const Case& c : cases) {
        t->anchor = c.anchor;
        const Rect r = t->LocalBounds();
        EXPECT_FLOAT_EQ(r.x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(r.y, c.y) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextMeshTest, LinesAndLineSpacing) {
    TextMesh* t = MakeText("one\ntwo\nthree", FontFace::LATIN);
    EXPECT_EQ(t->LineCount(), 3);
    EXPECT_NEAR(t->WorldBounds().h, 3 * 49, 1);
    t->lineSpacing = 1.5f;
    // Spacing stretches only the steps between lines, not the first line: 49 + 2 * 73.5 = 196
    // pixels.
    EXPECT_NEAR(t->WorldBounds().h, 49 + 2 * 1.5 * 49, 1.5);
    t->SetText("");
    EXPECT_EQ(t->LineCount(), 0);
    // An empty text has no lines and an all-zero rectangle, not a box one line tall.
    EXPECT_EQ(t->LocalBounds(), Rect());
}

TEST_F(TextMeshTest, BoundsFollowTheObjectsScale) {
    TextMesh* t = MakeText("Scale", FontFace::LATIN);
    const Rect local = t->LocalBounds();
    t->Object().transform.localScale = {2 * kTextScale, 2 * kTextScale, 1};
    // Local bounds stay (up to hinting), world bounds double.
    EXPECT_NEAR(t->LocalBounds().w, local.w, local.w * 0.05);
    EXPECT_NEAR(t->WorldBounds().h, 98, 1);
}

TEST(TextLayout, AlignsLinesInTheBox) {
    for (TextAlignment alignment : {TextAlignment::LEFT, TextAlignment::CENTER, TextAlignment::RIGHT}) {
        TextLayout layout;
        // The wrap width of 0 means no wrapping, so only the newline splits the text and exactly
        // two lines are expected.
        ASSERT_TRUE(layout.Compute("a much longer line\nshort", FontFace::LATIN, 30, 0, 1, alignment));
        ASSERT_EQ(layout.Lines().size(), 2u);
        const auto& longLine = layout.Lines()[0];
        const auto& shortLine = layout.Lines()[1];
        EXPECT_EQ(longLine.width, layout.Width());
        EXPECT_LT(shortLine.width, layout.Width());
        // The room left beside the short line. With a box of 200 and a line of 60 it is 140,
        // giving x = 0, 70 or 140 for left, centre and right.
        const int slack = layout.Width() - shortLine.width;
        switch (alignment) {
        case TextAlignment::LEFT:
            EXPECT_EQ(shortLine.x, 0);
            break;
        case TextAlignment::CENTER:
            // One pixel of tolerance, because an odd slack cannot be halved in whole pixels.
            EXPECT_NEAR(shortLine.x, slack / 2.0, 1);
            break;
        case TextAlignment::RIGHT:
            EXPECT_EQ(shortLine.x, slack);
            break;
        }
        // The second line starts one line height down: size 30 times spacing 1.
        EXPECT_EQ(shortLine.top, 30);
    }
}

TEST(TextLayout, WrapsAtSpacesAndBreaksOverlongWords) {
    TextLayout layout;
    const std::string text = "alpha beta gamma supercalifragilisticexpialidocious";
    ASSERT_TRUE(layout.Compute(text, FontFace::LATIN, 20, 120, 1, TextAlignment::LEFT));
    ASSERT_GE(layout.Lines().size(), 3u);
    std::string rejoined;
    for (const auto& line : layout.Lines()) {
        EXPECT_LE(line.width, 120);
        // A line is the half-open byte range from begin to end in the source text. It must not be
        // empty, or the front and back calls below would be undefined.
        EXPECT_GT(line.end, line.begin);
        const std::string part = text.substr(line.begin, line.end - line.begin);
        EXPECT_NE(part.front(), ' ');
        EXPECT_NE(part.back(), ' ');
        rejoined += part;
    }
    // Nothing lost but the spaces at the breaks.
    std::string noSpaces;
    for (char c : text)
        if (c != ' ') noSpaces += c;
    std::string rejoinedNoSpaces;
    for (char c : rejoined)
        if (c != ' ') rejoinedNoSpaces += c;
    EXPECT_EQ(rejoinedNoSpaces, noSpaces);
    // The first line takes as many words as fit, and its end stops before the space where it
    // broke.
    EXPECT_EQ(text.substr(0, layout.Lines()[0].end), "alpha beta");
}

TEST(TextLayout, SurvivesMalformedText) {
    // Stray bytes with a cut-off three-byte character, embedded NULs, lead bytes without
    // continuations, and only newlines. The explicit lengths matter: without them the second
    // string would end at its first NUL and be empty.
    const std::string bad[] = {std::string("\xff\xfe\x80 abc \xe4\xbd", 10), std::string("\0\0x", 3),
                               std::string(300, '\xe4'), "\n\n\n"};
    for (const std::string& s : bad) {
        TextLayout layout;
        EXPECT_TRUE(layout.Compute(s, FontFace::CHINESE, 16, 50, 1, TextAlignment::CENTER));
        Rect rect;
        // The picture is ignored: the point is that drawing such a layout returns at all.
        layout.Rasterize(true, Color(1, 1, 1), Color(0, 0, 0), rect);
    }
}

TEST_F(TextMeshTest, MissingFontLogsOnceAndDrawsNothing) {
    FontLibrary& fonts = FontLibrary::Get();
    // The font path is shared by the whole process, so it is saved here and put back below. The
    // checks in between are EXPECTs, which let the test run on to the restore.
    const std::string path = fonts.FontFile(FontFace::LATIN);
    Log::Capture capture;
    fonts.SetFontFile(FontFace::LATIN, "/nonexistent/NoSuchFont.ttf");
    TextMesh* t = MakeText("Hello", FontFace::LATIN);
    t->SetText("Hello again");
    EXPECT_EQ(t->LocalBounds().w, 0);
    EXPECT_EQ(t->Prepare(kTextScale), nullptr);
    EXPECT_EQ(t->Prepare(kTextScale * 2), nullptr);
    fonts.SetFontFile(FontFace::LATIN, path);
    // Two texts, a measurement and two Prepare calls at different scales must add up to this
    // single error. Comparing the whole list also catches any other error logged meanwhile.
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Font missing : /nonexistent/NoSuchFont.ttf"});
    // Back on the real file, the text measures.
    t->SetText("Hello");
    EXPECT_GT(t->LocalBounds().w, 0);
}

TEST_F(TextMeshTest, PictureIsKeptUntilSomethingVisibleChanges) {
    TextMesh* t = MakeText("Cached", FontFace::LATIN);
    t->outlined = true;
    const TextMesh::Picture* p = t->Prepare(kTextScale);
    ASSERT_NE(p, nullptr);
    const auto first = p->image;
    // The images are compared, not the Picture pointers, because a new image is what reveals a
    // redraw.
    EXPECT_EQ(t->Prepare(kTextScale)->image, first);
    // A fade of both colours changes only the opacity it is drawn with.
    t->color.a = 0.5f;
    t->outlineColor.a = 0.5f;
    EXPECT_EQ(t->Prepare(kTextScale)->image, first);
    EXPECT_FLOAT_EQ(t->Prepare(kTextScale)->alpha, 0.5f);
    // Alpha stays at 0.5 and only the colour itself changes, so the new image is due to the
    // recolouring and not to the fade.
    t->color = Color(1, 0, 0, 0.5f);
    const auto recoloured = t->Prepare(kTextScale)->image;
    EXPECT_NE(recoloured, first);
    t->Object().transform.localScale = {2 * kTextScale, 2 * kTextScale, 1};
    const auto rescaled = t->Prepare(2 * kTextScale)->image;
    EXPECT_NE(rescaled, recoloured);
    EXPECT_NEAR(rescaled->height, 2 * first->height, 4);
    t->color.a = 0;
    t->outlineColor.a = 0;
    // With text and outline both fully transparent there is nothing to draw, which is reported as
    // null.
    EXPECT_EQ(t->Prepare(2 * kTextScale), nullptr);
}

TEST_F(TextMeshTest, ReadsTemplateSettings) {
    auto* t = test::MakeObject("t", {})->AddComponent<TextMesh>();
    t->ApplySettings(ComponentSettings::parse(R"({
        "text": "Hi", "face": "CHINESE", "outlined": true, "fontSize": 32, "anchor": "LOWER_RIGHT",
        "alignment": 0, "wrapWidth": 12.5, "lineSpacing": 1.25, "color": [1, 0.5, 0, 0.75],
        "outlineColor": {"r": 0.25}, "autoSize": true, "minFontSize": 8, "maxFontSize": 30,
        "autoSizeBox": [20, 10], "maskInteraction": "VISIBLE_INSIDE_MASK", "visible": false})"));
    EXPECT_EQ(t->text, "Hi");
    EXPECT_EQ(t->face, FontFace::CHINESE);
    EXPECT_TRUE(t->outlined);
    EXPECT_EQ(t->fontSize, 32);
    EXPECT_EQ(t->anchor, TextAnchor::LOWER_RIGHT);
    // Enums are accepted by name or by number: the alignment was given as 0, the face and anchor
    // as strings.
    EXPECT_EQ(t->alignment, TextAlignment::LEFT);
    EXPECT_EQ(t->wrapWidth, 12.5f);
    EXPECT_EQ(t->lineSpacing, 1.25f);
    EXPECT_EQ(t->color, Color(1, 0.5f, 0, 0.75f));
    // Only r was given: green and blue come out as 0 and alpha as 1, so the outline is opaque.
    EXPECT_EQ(t->outlineColor, Color(0.25f, 0, 0, 1));
    EXPECT_TRUE(t->autoSize);
    EXPECT_EQ(t->minFontSize, 8);
    EXPECT_EQ(t->maxFontSize, 30);
    EXPECT_EQ(t->autoSizeBox, Vec2(20, 10));
    EXPECT_EQ(t->maskInteraction, MaskInteraction::VISIBLE_INSIDE_MASK);
    EXPECT_FALSE(t->visible);

    // Out-of-range or mistyped values keep what was there.
    t->ApplySettings(ComponentSettings::parse(
        R"({"face": 2, "anchor": "TOP", "alignment": -1, "fontSize": "big", "color": [1, 2], "text": 5})"));
    // Each rejected value leaves the result of the first call, not the component's default:
    // fontSize, for instance, stays 32. A colour with only two components is rejected as a whole
    // rather than applied in part.
    EXPECT_EQ(t->face, FontFace::CHINESE);
    EXPECT_EQ(t->anchor, TextAnchor::LOWER_RIGHT);
    EXPECT_EQ(t->alignment, TextAlignment::LEFT);
    EXPECT_EQ(t->fontSize, 32);
    EXPECT_EQ(t->color, Color(1, 0.5f, 0, 0.75f));
    EXPECT_EQ(t->text, "Hi");
}

} // namespace
} // namespace engine
