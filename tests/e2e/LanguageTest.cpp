// The real program in each catalogue's language: the menu bar, the Game and Play menus and
// the help alert show the catalogue's texts (each text on the screen is as wide as the font
// sets the translation), nothing is cut at the smallest and the largest tile size, and a game
// is won in German.
#include "../common/PoFile.h"
#include "Desktop.h"
#include "GameTest.h"

#include <FontFace.h>
#include <Utf8Decoder.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Rows of the Game menu (New, Difficulty, Tile Size, Background, How to Play…, About
// Quadrel…) and of the Play menu (Undo, Redo, Restart Puzzle, Hint, Solve, Pause, Best
// Times…); separators hold no text.
constexpr size_t kGameItems = 6, kPlayItems = 14;
constexpr int kTileSize = 2, kHowToPlay = 4;
const std::string kEllipsis = "\xE2\x80\xA6";
const char kHelpText[] =
    "How to Play Quadrel:\n\nPlace the tiles in the grid on the right into the grid on the left "
    "so that the numbers match wherever one tile touches another. Easy to learn, tough to "
    "master.\n";

// Menus and alerts draw their texts in the plain font at 12 points. In the bar and the menus
// a pixel reads as ink below 200, where dark text covers it by a fifth (and greyed text by
// half), so that the small dots of an ellipsis count; the alert, with its icon and button
// frames, is read as the menu reader reads text: below 110, covered by about 60 %.
constexpr float kTextSize = 12;
constexpr int kMenuInk = 60, kAlertInk = 155;
constexpr int kTolerance = 2;

bool IsMenuInk(const Rgb& c)
{
    return c.r < 200 && c.g < 200 && c.b < 200;
}

bool IsText(const Rgb& c)
{
    return c.r < 110 && c.g < 110 && c.b < 110;
}

// The columns the text's ink covers when the game's font sets it: its width in pixels.
int InkWidth(const std::string& text, int ink = kMenuInk)
{
    render::FontFace* face = render::FontFace::Plain();
    if (face == nullptr)
        return -1;
    float pen = 0;
    int first = INT_MAX, last = INT_MIN;
    const char* next = text.c_str();
    uint32_t previous = 0;
    while (uint32_t codePoint = render::NextCodePoint(next)) {
        pen += face->Kerning(previous, codePoint, kTextSize);
        previous = codePoint;
        const render::Glyph* glyph = face->GlyphFor(codePoint, kTextSize);
        const int left = int(std::lround(pen)) + glyph->left;
        for (int x = 0; x < glyph->width; x++) {
            for (int y = 0; y < glyph->height; y++) {
                if (glyph->coverage[size_t(y * glyph->width + x)] >= ink) {
                    first = std::min(first, left + x);
                    last = std::max(last, left + x);
                    break;
                }
            }
        }
        pen += glyph->advance;
    }
    return first <= last ? last - first + 1 : 0;
}

// Runs of columns holding text in the rows from top to bottom of a window's area, letters and
// words joined (gaps of at most maxGap pixels).
std::vector<MenuReader::Span> TextColumns(const Image& shot, int left, int right, int top,
                                          int bottom, bool (*ink)(const Rgb&) = IsText,
                                          int maxGap = 6)
{
    std::vector<MenuReader::Span> runs;
    for (int x = left; x <= right; x++) {
        bool text = false;
        for (int y = top; y <= bottom && !text; y++)
            text = ink(shot.At(x, y));
        if (!text)
            continue;
        if (!runs.empty() && x - runs.back().last <= maxGap + 1)
            runs.back().last = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// Runs of rows holding text inside a window's border.
std::vector<MenuReader::Span> TextRows(const Image& shot, const WindowInfo& window,
                                       bool (*ink)(const Rgb&) = IsText)
{
    std::vector<MenuReader::Span> runs;
    for (int y = window.y + 1; y < window.y + window.height - 1; y++) {
        bool text = false;
        for (int x = window.x + 1; x < window.x + window.width - 1 && !text; x++)
            text = ink(shot.At(x, y));
        if (!text)
            continue;
        if (!runs.empty() && y - runs.back().last <= 2)
            runs.back().last = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

int Width(const MenuReader::Span& span)
{
    return span.last - span.first + 1;
}

struct Language
{
    const char* catalogue; // empty: the texts as written
    const char* locale;
};

class Languages : public GameTest, public ::testing::WithParamInterface<Language>
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        if (*GetParam().catalogue != '\0') {
            fPo = PoFile::Read(std::string(QUADREL_SOURCE_DIR) + "/po/" + GetParam().catalogue +
                               ".po");
            ASSERT_TRUE(fPo) << "no catalogue po/" << GetParam().catalogue << ".po";
        }
    }

    std::vector<std::pair<std::string, std::string>> ExtraEnvironment() const override
    {
        return {{"LC_ALL", GetParam().locale}, {"LANG", GetParam().locale}, {"LANGUAGE", ""}};
    }

    std::string Text(const std::string& english, const std::string& context = "") const
    {
        return fPo ? fPo->Of(english, context) : english;
    }

    // Each item's label (the text at its left) is as wide as the translation, and no text
    // comes within two pixels of the menu's right edge.
    void ExpectMenuShows(size_t title, size_t count, const std::vector<std::string>& labels,
                         const char* where)
    {
        std::optional<WindowInfo> menu = OpenMenu(title);
        ASSERT_TRUE(menu) << where;
        // Greyed items too: the menu's ink counts them.
        std::vector<MenuReader::Span> items;
        Image shot;
        ASSERT_TRUE(WaitForShot(
            [&](const Image& s) { return (items = TextRows(s, *menu, IsMenuInk)).size() == count; },
            &shot))
            << where << ": the menu shows " << items.size() << " items, not " << count;
        for (size_t i = 0; i < count; i++) {
            const std::vector<MenuReader::Span> runs =
                TextColumns(shot, menu->x + 1, menu->x + menu->width - 2, items[i].first,
                            items[i].last, IsMenuInk);
            ASSERT_FALSE(runs.empty()) << where;
            EXPECT_NEAR(Width(runs.front()), InkWidth(labels[i]), kTolerance)
                << where << ": item " << i << " does not show \"" << labels[i] << "\"";
            EXPECT_LT(runs.back().last, menu->x + menu->width - 3)
                << where << ": item " << i << " (" << labels[i] << ") reaches the menu's edge";
        }
        ASSERT_TRUE(PressKeys("Escape"));
    }

    void ExpectBarAndMenusShowTheTexts(const char* where)
    {
        std::optional<WindowInfo> window = GameWindow();
        std::optional<Image> shot = Shot();
        ASSERT_TRUE(window && shot);
        std::vector<MenuReader::Span> titles =
            TextColumns(*shot, window->x, window->x + window->width - 1, window->y,
                        window->y + BarBottom() - 1, IsMenuInk);
        // Game, Play and the clock, apart from each other and inside the window.
        ASSERT_EQ(titles.size(), 3u) << where;
        EXPECT_NEAR(Width(titles[0]), InkWidth(Text("Game")), kTolerance) << where;
        EXPECT_NEAR(Width(titles[1]), InkWidth(Text("Play")), kTolerance) << where;
        EXPECT_NEAR(Width(titles[2]), InkWidth("0:00"), kTolerance) << where << ": the clock";
        EXPECT_LT(titles[2].last, window->x + window->width - 2) << where;

        ExpectMenuShows(0, kGameItems,
                        {Text("New"), Text("Difficulty"), Text("Tile Size"), Text("Background"),
                         Text("How to Play" + kEllipsis), Text("About Quadrel" + kEllipsis)},
                        where);
        ExpectMenuShows(1, kPlayItems,
                        {Text("Undo"), Text("Redo"), Text("Restart Puzzle"), Text("Hint (+30 s)"),
                         Text("Solve"), Text("Move Tiles Up"), Text("Move Tiles Down"),
                         Text("Move Tiles Left"), Text("Move Tiles Right"), Text("Pause"),
                         Text("Best Times" + kEllipsis), Text("Statistics" + kEllipsis),
                         Text("Puzzle Number" + kEllipsis), Text("Play Puzzle Number" + kEllipsis)},
                        where);
    }

    std::optional<PoFile> fPo;
};

TEST_P(Languages, MenusAndHelpShowTheCatalogueAndNothingIsCut)
{
    ASSERT_TRUE(StartFreshGame());
    // Small, then Extra Large: the narrowest and the widest window of the first board.
    for (const auto& [item, size] : {std::pair{0, 50}, std::pair{3, 100}}) {
        ASSERT_TRUE(ChooseFromGameMenu({kTileSize, item}, {kGameItems, 4}));
        ASSERT_TRUE(WaitForFreshGame(3, size));
        const std::string where = "tiles of " + std::to_string(size);
        ExpectBarAndMenusShowTheTexts(where.c_str());
    }

    // The help alert: its first line is the translation's, and no text touches its edges.
    std::optional<WindowInfo> alert = ChooseWindowFromGameMenu({kHowToPlay}, {kGameItems});
    ASSERT_TRUE(alert);
    const std::string help = Text(kHelpText);
    const std::string firstLine = help.substr(0, help.find('\n'));
    std::optional<Image> shot;
    std::vector<MenuReader::Span> rows;
    std::vector<MenuReader::Span> first;
    // The first band holds the first line beside the icon; the line is the band's last run
    // (the icon stands 14 pixels off, further than any two words of a line). A compositing
    // window manager fades a new window in, and text read meanwhile is narrower: the shot
    // judged is the first in which the line has its width, or the last one taken.
    (void)WaitForShot([&](const Image& s) {
        rows = TextRows(s, *alert);
        shot = s;
        if (rows.size() < 3)
            return false;
        first = TextColumns(s, alert->x, alert->x + alert->width - 1, rows.front().first,
                            rows.front().last, IsText, 11);
        return !first.empty() &&
               std::abs(Width(first.back()) - InkWidth(firstLine, kAlertInk)) <= kTolerance;
    });
    ASSERT_GE(rows.size(), 3u) << "the alert shows no text";
    ASSERT_FALSE(first.empty());
    EXPECT_NEAR(Width(first.back()), InkWidth(firstLine, kAlertInk), kTolerance)
        << "the alert's first line is not \"" << firstLine << "\"";
    for (const MenuReader::Span& row : rows) {
        const std::vector<MenuReader::Span> runs =
            TextColumns(*shot, alert->x, alert->x + alert->width - 1, row.first, row.last);
        EXPECT_GE(runs.front().first, alert->x + 4) << "text at the alert's left edge";
        EXPECT_LE(runs.back().last, alert->x + alert->width - 5) << "text cut at the right";
    }
    EXPECT_GE(rows.front().first, alert->y + 4);
    EXPECT_LE(rows.back().last, alert->y + alert->height - 5);
    // The button's label is the last band's last run.
    const std::vector<MenuReader::Span> button = TextColumns(
        *shot, alert->x, alert->x + alert->width - 1, rows.back().first, rows.back().last);
    EXPECT_NEAR(Width(button.back()), InkWidth(Text("OK"), kAlertInk), kTolerance)
        << "the button's label";
    ASSERT_TRUE(PressKeys("Return"));
    EXPECT_TRUE(WaitForWindowGone(alert->id));
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, Languages,
    ::testing::Values(Language{"", "en_US.UTF-8"}, Language{"de", "de_DE.UTF-8"},
                      Language{"es", "es_ES.UTF-8"}, Language{"fr", "fr_FR.UTF-8"},
                      Language{"it", "it_IT.UTF-8"}, Language{"nl", "nl_NL.UTF-8"},
                      Language{"pl", "pl_PL.UTF-8"}, Language{"pt_BR", "pt_BR.UTF-8"},
                      Language{"ru", "ru_RU.UTF-8"}),
    [](const auto& info) {
        return *info.param.catalogue ? std::string(info.param.catalogue) : std::string("en");
    });

class German : public GameTest
{
protected:
    std::vector<std::pair<std::string, std::string>> ExtraEnvironment() const override
    {
        return {{"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", ""}};
    }
};

TEST_F(German, AGameIsWonToTheWinPicture)
{
    std::optional<BoardLayout> layout;
    std::optional<WindowInfo> picture = StartAndWinToPicture(&layout);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(WaitForFreshGame(3, 60));
}

} // namespace
