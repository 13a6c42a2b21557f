// Fonts and text: metrics, widths, where glyphs land, modes, bad UTF-8 and threads.
#include "../../common/Sanitized.h"

#include <FontFace.h>
#include <TestCanvas.h>
#include <Utf8Decoder.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace render::test {
namespace {

constexpr Color kBlack = {0, 0, 0, 255};
constexpr Color kWhite = {255, 255, 255, 255};

FontFace* Bold()
{
    FontFace* face = FontFace::Bold();
    EXPECT_NE(face, nullptr) << FontFace::LoadError();
    return face;
}

TEST(FontFaceTest, DesktopFontsAreFound)
{
    // A lookup started in the background and asked for at once from several threads gives
    // every one the same faces.
    FontFace::StartLookup();
    FontFace::StartLookup();
    FontFace* seen[4] = {};
    std::vector<std::thread> threads;
    for (FontFace*& face : seen)
        threads.emplace_back([&face] { face = FontFace::Bold(); });
    for (std::thread& t : threads)
        t.join();
    for (FontFace* face : seen)
        EXPECT_EQ(face, FontFace::Bold());
    ASSERT_NE(FontFace::Bold(), nullptr) << FontFace::LoadError();
    ASSERT_NE(FontFace::Plain(), nullptr) << FontFace::LoadError();
    EXPECT_NE(FontFace::Bold(), FontFace::Plain());
    EXPECT_EQ(FontFace::Bold(), FontFace::Bold());
    EXPECT_TRUE(FontFace::LoadError().empty());
}

TEST(FontFaceTest, MetricsGrowWithTheSize)
{
    FontFace* face = Bold();
    ASSERT_NE(face, nullptr);
    FontMetrics small = face->Metrics(12), large = face->Metrics(24);
    EXPECT_GT(small.ascent, 6);
    EXPECT_GT(small.descent, 0);
    EXPECT_GE(small.leading, 0);
    EXPECT_NEAR(large.ascent, 2 * small.ascent, 0.01);
    EXPECT_NEAR(large.descent, 2 * small.descent, 0.01);
    EXPECT_LT(large.ascent, 24.5f);
    // Sizes out of range measure nothing instead of failing.
    for (float size : {0.0f, -3.0f, 10000.0f, std::nanf("")}) {
        EXPECT_EQ(face->Metrics(size).ascent, 0) << size;
        EXPECT_EQ(face->StringWidth("0", size), 0) << size;
    }
}

TEST(FontFaceTest, StringWidthAddsTheAdvances)
{
    FontFace* face = Bold();
    ASSERT_NE(face, nullptr);
    float zero = face->StringWidth("0", 24);
    EXPECT_GT(zero, 8);
    EXPECT_LT(zero, 24);
    EXPECT_FLOAT_EQ(face->StringWidth("000", 24), 3 * zero);
    EXPECT_FLOAT_EQ(face->StringWidth("07", 24), zero + face->StringWidth("7", 24));
    EXPECT_EQ(face->StringWidth("", 24), 0);
    EXPECT_EQ(face->StringWidth(nullptr, 24), 0);
    EXPECT_GT(face->StringWidth("0", 24), face->StringWidth("0", 14));
}

TEST(FontFaceTest, UnreadableFileGivesAnErrorNotACrash)
{
    std::string error;
    EXPECT_EQ(FontFace::Open("/nonexistent/font.ttf", 0, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;

    std::string path = testing::TempDir() + "not-a-font.ttf";
    std::ofstream(path) << "these bytes are no font";
    error.clear();
    EXPECT_EQ(FontFace::Open(path, 0, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(FontFaceDeathTest, NoFontNamesThePackageToInstall)
{
    // In a fresh process with a fontconfig that knows no font directory.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string config = testing::TempDir() + "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", config.c_str(), 1);
            setenv("HOME", testing::TempDir().c_str(), 1);
            fprintf(stderr, "%s\n", FontFace::LoadError().c_str());
            std::exit(FontFace::Bold() == nullptr ? 3 : 0);
        },
        testing::ExitedWithCode(3), "fonts-dejavu-core");
}

// FONTCONFIG_FILE=/dev/zero makes fontconfig read zeros for ever, its memory growing: the
// lookup gives up at its limit and names the configuration, instead of hanging the start.
TEST(FontFaceDeathTest, ALookupThatNeverEndsGivesUpAndNamesTheConfiguration)
{
    // fontconfig itself soon asks for an allocation no allocator can make (its buffer's size
    // overflows); the plain allocator says no, the sanitizers' end the process with a report.
    if (kSanitized)
        GTEST_SKIP() << "fontconfig's own impossible allocation ends a sanitized process";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Without the limit the lookup would take the machine's memory before the test's
            // own time ran out; with this, it fails to allocate instead.
            rlimit memory;
            memory.rlim_cur = memory.rlim_max = rlim_t(2) << 30;
            setrlimit(RLIMIT_AS, &memory);
            setenv("FONTCONFIG_FILE", "/dev/zero", 1);
            fprintf(stderr, "%s\n", FontFace::LoadError().c_str());
            std::exit(FontFace::Bold() == nullptr ? 3 : 0);
        },
        testing::ExitedWithCode(3), "did not end within 5 s.*FONTCONFIG_FILE=/dev/zero");
}

struct Extent
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Extent InkExtent(const TestCanvas& canvas, Color paper)
{
    Extent e;
    for (auto [x, y] : canvas.Changed(paper)) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
    }
    return e;
}

TEST(DrawStringTest, TextLiesInsideItsAdvanceBox)
{
    FontFace* face = Bold();
    ASSERT_NE(face, nullptr);
    for (const char* text : {"0", "7", "0123456789", "Quadrel"}) {
        for (float size : {14.0f, 24.0f}) {
            SCOPED_TRACE(testing::Message() << text << " at " << size);
            TestCanvas canvas(300, 60, kWhite);
            Painter painter(canvas.Target());
            painter.SetFont(face, size);
            painter.SetHighColor(kBlack);
            const float x = 10, baseline = 40;
            float advance = painter.DrawString(text, x, baseline);
            EXPECT_FLOAT_EQ(advance, face->StringWidth(text, size));
            FontMetrics m = face->Metrics(size);
            Extent ink = InkExtent(canvas, kWhite);
            ASSERT_GE(ink.right, ink.left) << "nothing drawn";
            EXPECT_GE(ink.left, x);
            EXPECT_LT(ink.right, x + advance);
            EXPECT_GE(ink.top, baseline - m.ascent - 1);
            EXPECT_LE(ink.bottom, baseline + m.descent + 1);
            // The ink fills most of the advance: the width is the drawn extent, not a guess.
            EXPECT_GT(ink.right - ink.left + 1, 0.6f * advance);
            EXPECT_TRUE(canvas.GuardIntact());
        }
    }
}

TEST(DrawStringTest, DrawingAtTheAdvanceContinuesTheText)
{
    FontFace* face = Bold();
    ASSERT_NE(face, nullptr);
    TestCanvas whole(120, 40, kWhite), pieces(120, 40, kWhite);
    Painter a(whole.Target()), b(pieces.Target());
    for (Painter* p : {&a, &b}) {
        p->SetFont(face, 24);
        p->SetHighColor(kBlack);
    }
    a.DrawString("123", 5, 30);
    float x = 5 + b.DrawString("1", 5, 30);
    x += b.DrawString("2", x, 30);
    b.DrawString("3", x, 30);
    EXPECT_EQ(whole.Changed(kWhite), pieces.Changed(kWhite));
    for (auto [px, py] : whole.Changed(kWhite))
        ASSERT_EQ(whole.At(px, py), pieces.At(px, py)) << px << "," << py;
}

// "Te" and "AV" stand closer than their advances: the font's kerning counts in the width and
// in where the second letter lands.
TEST(DrawStringTest, KernedPairsStandAsTheFontSays)
{
    FontFace* face = Bold();
    ASSERT_NE(face, nullptr);
    for (const std::string pair : {"Te", "AV"}) {
        SCOPED_TRACE(pair);
        const std::string first = pair.substr(0, 1), second = pair.substr(1);
        const float kerning = face->Kerning(uint32_t(pair[0]), uint32_t(pair[1]), 24);
        EXPECT_LT(kerning, -0.5f);
        EXPECT_FLOAT_EQ(face->StringWidth(pair.c_str(), 24),
                        face->StringWidth(first.c_str(), 24) + kerning +
                            face->StringWidth(second.c_str(), 24));
        TestCanvas whole(120, 40, kWhite), pieces(120, 40, kWhite);
        Painter a(whole.Target()), b(pieces.Target());
        for (Painter* p : {&a, &b}) {
            p->SetFont(face, 24);
            p->SetHighColor(kBlack);
        }
        a.DrawString(pair.c_str(), 5, 30);
        const float x = 5 + b.DrawString(first.c_str(), 5, 30) + kerning;
        b.DrawString(second.c_str(), x, 30);
        EXPECT_EQ(whole.Changed(kWhite), pieces.Changed(kWhite));
    }
    // Nothing before the first letter of a text.
    EXPECT_EQ(face->Kerning(0, 'T', 24), 0);
}

// A code point the font lacks comes from another font that has it: Ǆ (U+01C4) is in DejaVu
// Sans but not in DejaVu Sans Mono. One that no installed font has keeps the font's own
// "missing" glyph.
TEST(FontFaceTest, ACodePointTheFontLacksIsDrawnFromAFontThatHasIt)
{
    FontFace* plain = FontFace::Plain();
    ASSERT_NE(plain, nullptr) << FontFace::LoadError();
    const std::string folder = plain->Path().substr(0, plain->Path().rfind('/') + 1);
    std::string error;
    std::unique_ptr<FontFace> mono = FontFace::Open(folder + "DejaVuSansMono.ttf", 0, &error);
    if (mono == nullptr)
        GTEST_SKIP() << "no DejaVu Sans Mono beside " << plain->Path() << ": " << error;
    const Glyph* missing = mono->GlyphFor(0x10FFFD, 24);
    const Glyph* borrowed = mono->GlyphFor(0x01C4, 24);
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(borrowed, nullptr);
    EXPECT_GT(borrowed->width, 0);
    EXPECT_GT(borrowed->advance, 0);
    EXPECT_NE(borrowed->coverage, missing->coverage) << "U+01C4 shows the missing-glyph box";
    // The width of a text counts the borrowed glyph's advance, with no kerning across fonts.
    EXPECT_EQ(mono->Kerning('A', 0x01C4, 24), 0);
    EXPECT_FLOAT_EQ(mono->StringWidth("A\u01C4", 24),
                    mono->StringWidth("A", 24) + borrowed->advance);
}

TEST(DrawStringTest, CoverageBlendsInEveryModeAndAlphaScalesIt)
{
    FontFace* face = Bold();
    ASSERT_NE(face, nullptr);
    auto draw = [&](Mode mode, Color colour) {
        TestCanvas canvas(40, 40, kWhite);
        Painter painter(canvas.Target());
        painter.SetFont(face, 24);
        painter.SetMode(mode);
        painter.SetHighColor(colour);
        painter.DrawString("8", 5, 30);
        return canvas;
    };
    TestCanvas copy = draw(Mode::Copy, kBlack);
    // Antialiased: full coverage inside the strokes and partial grey on their edges.
    int solid = 0, grey = 0;
    for (auto [x, y] : copy.Changed(kWhite)) {
        Color c = copy.At(x, y);
        EXPECT_TRUE(c.red == c.green && c.green == c.blue && c.alpha == 255);
        (c.red == 0 ? solid : grey)++;
    }
    EXPECT_GT(solid, 20);
    EXPECT_GT(grey, 10);

    for (Mode mode : {Mode::Over, Mode::Blend, Mode::Alpha}) {
        TestCanvas other = draw(mode, kBlack);
        EXPECT_EQ(other.Changed(kWhite), copy.Changed(kWhite)) << int(mode);
    }
    // In Alpha mode the high colour's alpha scales the coverage; elsewhere it plays no part.
    TestCanvas clear = draw(Mode::Alpha, {0, 0, 0, 0});
    EXPECT_TRUE(clear.Changed(kWhite).empty());
    TestCanvas copyClear = draw(Mode::Copy, {0, 0, 0, 0});
    EXPECT_EQ(copyClear.Changed(kWhite), copy.Changed(kWhite));
    TestCanvas half = draw(Mode::Alpha, {0, 0, 0, 128});
    for (auto [x, y] : copy.Changed(kWhite)) {
        if (copy.At(x, y).red == 0) {
            EXPECT_EQ(half.At(x, y).red, 127) << x << "," << y;
        }
    }
}

TEST(DrawStringTest, NoFaceOrNoTextDrawsNothing)
{
    TestCanvas canvas(20, 20);
    Painter painter(canvas.Target());
    EXPECT_EQ(painter.DrawString("0", 2, 15), 0);
    painter.SetFont(Bold(), 12);
    EXPECT_EQ(painter.DrawString(nullptr, 2, 15), 0);
    EXPECT_EQ(painter.DrawString("", 2, 15), 0);
    EXPECT_TRUE(canvas.Changed().empty());
}

TEST(Utf8DecoderTest, BadBytesBecomeReplacementCharacters)
{
    const uint32_t R = kReplacementCharacter;
    struct Case
    {
        const char* bytes;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"A1", {'A', '1'}},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"\xFF"
         "A",
         {R, 'A'}},                         // never a lead byte
        {"\x80\xBF", {R, R}},               // lone continuations
        {"\xC0\xAF", {R, R}},               // overlong '/'
        {"\xE0\x80\xAF", {R, R, R}},        // overlong, three bytes
        {"\xED\xA0\x80", {R, R, R}},        // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}}, // above U+10FFFF
        {"\xE2\x82", {R}},                  // cut off by the end
        {"\xE2\x82"
         "A",
         {R, 'A'}}, // cut off by a new character
        {"\xF0\x9F\x98", {R}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        const char* p = c.bytes;
        while (uint32_t code = NextCodePoint(p))
            got.push_back(code);
        EXPECT_EQ(got, c.expected) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(DrawStringTest, InvalidUtf8ShowsReplacementMarks)
{
    FontFace* face = Bold();
    ASSERT_NE(face, nullptr);
    float mark = face->StringWidth("\xEF\xBF\xBD", 20);
    EXPECT_GT(mark, 0);
    EXPECT_FLOAT_EQ(face->StringWidth("\xFF\xC3", 20), 2 * mark);
    TestCanvas canvas(60, 30, kWhite);
    Painter painter(canvas.Target());
    painter.SetFont(face, 20);
    painter.SetHighColor(kBlack);
    EXPECT_FLOAT_EQ(painter.DrawString("\xFF\xC3", 2, 22), 2 * mark);
    EXPECT_FALSE(canvas.Changed(kWhite).empty());
}

TEST(DrawStringTest, ThreadsDrawTheSameTextAsOne)
{
    FontFace* face = Bold();
    ASSERT_NE(face, nullptr);
    const char* text = "0123456789";
    auto render = [&](float size) {
        TestCanvas canvas(200, 50, kWhite);
        Painter painter(canvas.Target());
        painter.SetFont(face, size);
        painter.SetHighColor(kBlack);
        painter.DrawString(text, 2, 40);
        return canvas.Changed(kWhite);
    };
    // Sizes no other test uses, so the glyphs are rendered while the threads race.
    const float sizes[] = {17.25f, 19.5f, 21.75f, 23.25f};
    std::vector<PixelSet> results(16);
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; i++)
        threads.emplace_back([&, i] { results[i] = render(sizes[i % 4]); });
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(results[i], render(sizes[i % 4])) << i;
}

} // namespace
} // namespace render::test
