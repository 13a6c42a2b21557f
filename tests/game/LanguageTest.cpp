// The game in the player's language: in the C locale and in English ones every text is what
// the game was written with; in each catalogue's language the menus, the alerts and the shortcut
// keys show that catalogue's texts (read from po/ here, not through gettext), and every label
// fits its menu.
#include "../common/PoFile.h"
#include "GameFixture.h"

#include <PausedView.h>
#include <TileView.h>

#include <Alert.h>
#include <BestTimes.h>
#include <BestTimesText.h>
#include <Catalog.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuLook.h>
#include <View.h>
#include <Window.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

// Each test sets the locale variables and binds the catalogues through UseLocale, starts the game,
// then compares the labels, shortcuts and alert texts it shows with expected ones. The expected
// texts are literals for the English cases and lookups in a PoFile for the translated ones.
// Because the environment and the bound catalogues belong to the whole process, UseLocale has to
// come before Start, and TearDown puts both back. Menus are reached by position, since their
// titles change with the language, and window state is read with the game window locked.
const std::string kEllipsis = "\xE2\x80\xA6";
// Serves twice: as the alert text expected in English, and as the key looked up in a catalogue. It
// has to match the game's wording exactly, line breaks and the final newline included.
const char kHelpText[] =
    "How to Play Quadrel:\n\nPlace the tiles in the grid on the right into the grid on the left "
    "so that the numbers match wherever one tile touches another. Easy to learn, tough to "
    "master.\n";

// The environment of a locale test: the variables set, the catalogues bound again, and the
// C locale back at the end, so that the other tests of this program see the texts as written.
class LanguageTest : public GameFixture
{
protected:
    // LC_ALL outranks the other locale variables, so the machine's own settings do not matter. A
    // null language removes LANGUAGE instead of leaving it, because a value inherited from the
    // shell could pick another catalogue.
    void UseLocale(const char* lcAll, const char* language = nullptr)
    {
        setenv("LC_ALL", lcAll, 1);
        if (language != nullptr)
            setenv("LANGUAGE", language, 1);
        else
            unsetenv("LANGUAGE");
        // The variables must be set by now: the check below expects this call to have taken the
        // locale from them.
        BPrivate::StartCatalogs(QUADREL_CATALOG_FOLDER);
        // A locale that is not generated falls back to C without a word; the tests must not.
        const char* messages = std::setlocale(LC_MESSAGES, nullptr);
        // With a null second argument setlocale only reports the current name. After a fallback
        // that would be "C" where, say, "de_DE.UTF-8" was asked for, so the names differ and the
        // test fails. Null is ruled out first because a std::string cannot be built from it.
        ASSERT_TRUE(messages != nullptr && std::string(messages) == lcAll)
            << lcAll << " is not generated on this machine: scripts/setup.sh generates it";
    }

    void TearDown() override
    {
        // The base class finishes before the locale changes, so whatever it still does to the game
        // happens in the language of the test.
        GameFixture::TearDown();
        setenv("LC_ALL", "C", 1);
        unsetenv("LANGUAGE");
        BPrivate::StartCatalogs(QUADREL_CATALOG_FOLDER);
    }

    // Position 1 in the bar, after the Game menu at 0. A title could not serve as the key here, as
    // it is translated.
    BMenu* PlayMenu() const
    {
        GameWindow()->Lock();
        BMenu* menu = MenuBar()->SubmenuAt(1);
        GameWindow()->Unlock();
        return menu;
    }

    // The index counts separators too: New is 0, the line below it 1, Difficulty 2, Tile Size 3
    // and Background 4. A new entry above these shifts the numbers the tests pass.
    BMenu* GameSubmenu(int32 index) const
    {
        GameWindow()->Lock();
        BMenu* menu = GameMenu()->SubmenuAt(index);
        GameWindow()->Unlock();
        return menu;
    }

    std::vector<std::string> BarTitles() const { return Labels(MenuBar()); }

    // The texts of the help alert, opened from the Game menu and closed again.
    std::vector<std::string> HelpAlert(const std::string& item)
    {
        ChooseMenu({item});
        BPrivate::HeadlessWindow modal;
        std::vector<std::string> texts;
        // Without a modal window the list stays empty, which cannot equal the title, text and
        // button the callers expect, so they fail on the comparison.
        if (!ModalWindow(&modal))
            return texts;
        // A modal window that is no BAlert also leaves the list empty, but still gets the Enter
        // key below.
        if (BAlert* alert = dynamic_cast<BAlert*>(modal.window)) {
            texts = {alert->Title(), alert->Text()};
            for (int32 i = 0; i < alert->CountButtons(); i++)
                texts.push_back(alert->ButtonLabel(i));
        }
        BPrivate::InjectKeyDown("\n", 0, 0);
        BPrivate::InjectKeyUp("\n", 0, 0);
        Idle();
        return texts;
    }

    // Every entry of a menu is as wide as its label and shortcut at least, and none reaches
    // past the window; the bar's titles stand apart from each other and from the clock.
    void ExpectEverythingFits(const char* where) const
    {
        GameWindow()->Lock();
        const float window = GameWindow()->Bounds().Width();
        std::vector<BMenu*> menus = {MenuBar()->SubmenuAt(0), MenuBar()->SubmenuAt(1)};
        // Adds the submenus of the Game menu to the two menus of the bar. SubmenuAt gives null for
        // an entry that opens none, and those are passed over.
        for (int32 i = 0; i < menus[0]->CountItems(); i++)
            if (BMenu* submenu = menus[0]->SubmenuAt(i))
                menus.push_back(submenu);
        for (BMenu* menu : menus) {
            for (const BPrivate::MenuEntry& entry : menu->Entries()) {
                if (entry.separator)
                    continue;
                // A lower bound: the space between label and shortcut is not counted, so an entry
                // exactly this wide passes.
                const float text = BPrivate::menu_look::TextWidth(entry.label.c_str()) +
                                   BPrivate::menu_look::TextWidth(entry.shortcut.c_str());
                EXPECT_GE(entry.frame.Width(), text) << where << ": " << entry.label << " is cut";
            }
        }
        BView* clock = MenuBar()->FindView("clock");
        // Holds the right edge of the title before. Starting at 0, it also makes the first title
        // begin past the bar's left edge.
        float right = 0;
        for (const BPrivate::MenuEntry& title : MenuBar()->Entries()) {
            EXPECT_GE(title.frame.Width(), BPrivate::menu_look::TextWidth(title.label.c_str()))
                << where << ": the title " << title.label << " is cut";
            EXPECT_GT(title.frame.left, right) << where << ": " << title.label << " overlaps";
            right = title.frame.right;
        }
        ASSERT_NE(clock, nullptr);
        EXPECT_LT(right, clock->Frame().left) << where << ": the titles run into the clock";
        // A BRect's width is right minus left, so in bounds starting at 0 the last pixel column
        // has the number of the width itself. A clock ending there is still inside, hence "less or
        // equal".
        EXPECT_LE(clock->Frame().right, window) << where << ": the clock leaves the bar";
        GameWindow()->Unlock();
    }
};

// One environment in which the game must show its built-in English texts.
struct EnglishCase
{
    // Also the exact name setlocale must report back, so spelling and encoding suffix count.
    const char* lcAll;
    // Null means LANGUAGE is unset; otherwise a colon-separated list in order of preference.
    const char* language;
};

class EnglishTexts : public LanguageTest, public ::testing::WithParamInterface<EnglishCase>
{
};

TEST_P(EnglishTexts, AreTheTextsAsWritten)
{
    UseLocale(GetParam().lcAll, GetParam().language);
    Start();
    EXPECT_EQ(BarTitles(), (std::vector<std::string>{"Game", "Play"}));
    EXPECT_EQ(
        Labels(GameMenu()),
        (std::vector<std::string>{"New", "-", "Difficulty", "Tile Size", "Background", "-",
                                  "How to Play" + kEllipsis, "-", "About Quadrel" + kEllipsis}));
    EXPECT_EQ(Labels(GameSubmenu(2)),
              (std::vector<std::string>{"Beginner", "Easy", "Medium", "Hard", "Master"}));
    EXPECT_EQ(Labels(GameSubmenu(3)),
              (std::vector<std::string>{"Small", "Medium", "Large", "Extra Large"}));
    // Just the first entry is fixed; the ones after it depend on the background pictures found.
    EXPECT_EQ(Labels(GameSubmenu(4)).front(), "None");
    EXPECT_EQ(Labels(PlayMenu()),
              (std::vector<std::string>{
                  "Undo", "Redo", "Restart Puzzle", "-", "Hint (+30 s)", "Solve", "-",
                  "Move Tiles Up", "Move Tiles Down", "Move Tiles Left", "Move Tiles Right", "-",
                  "Pause", "Best Times" + kEllipsis, "Statistics" + kEllipsis, "-",
                  "Puzzle Number" + kEllipsis, "Play Puzzle Number" + kEllipsis}));
    // PlayMenu locks the window again inside this lock, which works because a window's lock nests
    // for the thread holding it. Separators and entries without a key add empty strings, so the
    // list lines up with the 18 labels above.
    GameWindow()->Lock();
    std::vector<std::string> shortcuts;
    for (const BPrivate::MenuEntry& entry : PlayMenu()->Entries())
        shortcuts.push_back(entry.shortcut);
    EXPECT_EQ(GameMenu()->Entries().front().shortcut, "Ctrl+N");
    GameWindow()->Unlock();
    EXPECT_EQ(shortcuts, (std::vector<std::string>{"Ctrl+Z", "Ctrl+Shift+Z", "", "", "Ctrl+H", "",
                                                   "", "Ctrl+Up", "Ctrl+Down", "Ctrl+Left",
                                                   "Ctrl+Right", "", "", "", "", "", "", ""}));
    EXPECT_EQ(HelpAlert("How to Play" + kEllipsis),
              (std::vector<std::string>{"Quadrel", kHelpText, "OK"}));

    BestTimes times;
    // Grid size 3 is Beginner, 65 seconds print as 1:05, and 365 days after the epoch is
    // 1971-01-01, as 1970 was no leap year.
    times.Add(3, 65, 86400 * 365);
    const std::string text = FormatBestTimes(times, 3, 0).text;
    // Finding the text at position 0 makes this a "starts with" test; what follows the date is
    // left open.
    EXPECT_EQ(text.rfind("Best Times\n\nBeginner\n1. 1:05 on 1971-01-01 ", 0), 0u) << text;
    EXPECT_NE(text.find("\nEasy\nnone yet\n"), std::string::npos) << text;
}

// Cases are named by index because test names may not hold the dots and hyphens of locale names.
INSTANTIATE_TEST_SUITE_P(Locales, EnglishTexts,
                         ::testing::Values(EnglishCase{"C", nullptr},
                                           EnglishCase{"C.UTF-8", nullptr},
                                           EnglishCase{"en_US.UTF-8", nullptr},
                                           EnglishCase{"en_GB.UTF-8", nullptr},
                                           EnglishCase{"en_GB.UTF-8", "en_GB:en"}),
                         [](const auto& info) { return std::to_string(info.index); });

// One way to reach a translation: the catalogue expected, and the environment that should select
// it.
struct LanguageCase
{
    const char* catalogue;
    const char* lcAll;
    const char* language;
};

class CatalogueTexts : public LanguageTest, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(CatalogueTexts, ShowInTheMenusAndAlertsAndEveryLabelFits)
{
    const std::optional<PoFile> po =
        PoFile::Read(std::string(QUADREL_SOURCE_DIR) + "/po/" + GetParam().catalogue + ".po");
    // Ends the test here if the file cannot be read, before po is dereferenced.
    ASSERT_TRUE(po);
    UseLocale(GetParam().lcAll, GetParam().language);
    Start();
    EXPECT_EQ(BarTitles(), (std::vector<std::string>{po->Of("Game"), po->Of("Play")}));
    EXPECT_EQ(Labels(GameMenu()), (std::vector<std::string>{
                                      po->Of("New"), "-", po->Of("Difficulty"), po->Of("Tile Size"),
                                      po->Of("Background"), "-", po->Of("How to Play" + kEllipsis),
                                      "-", po->Of("About Quadrel" + kEllipsis)}));
    std::vector<std::string> difficulties, sizes;
    // The second argument is the context of the message. "Medium" is both a difficulty and a tile
    // size, and a language may need a different word for each.
    for (const char* name : {"Beginner", "Easy", "Medium", "Hard", "Master"})
        difficulties.push_back(po->Of(name, "difficulty"));
    for (const char* name : {"Small", "Medium", "Large", "Extra Large"})
        sizes.push_back(po->Of(name, "tile size"));
    EXPECT_EQ(Labels(GameSubmenu(2)), difficulties);
    EXPECT_EQ(Labels(GameSubmenu(3)), sizes);
    EXPECT_EQ(Labels(GameSubmenu(4)).front(), po->Of("None", "background"));
    EXPECT_EQ(
        Labels(PlayMenu()),
        (std::vector<std::string>{
            po->Of("Undo"), po->Of("Redo"), po->Of("Restart Puzzle"), "-", po->Of("Hint (+30 s)"),
            po->Of("Solve"), "-", po->Of("Move Tiles Up"), po->Of("Move Tiles Down"),
            po->Of("Move Tiles Left"), po->Of("Move Tiles Right"), "-", po->Of("Pause"),
            po->Of("Best Times" + kEllipsis), po->Of("Statistics" + kEllipsis), "-",
            po->Of("Puzzle Number" + kEllipsis), po->Of("Play Puzzle Number" + kEllipsis)}));
    GameWindow()->Lock();
    // Positions count separators: Redo is 1 and Move Tiles Right is 10.
    const std::string redo = PlayMenu()->Entries()[1].shortcut;
    const std::string right = PlayMenu()->Entries()[10].shortcut;
    GameWindow()->Unlock();
    // The key itself stays: Ctrl+Shift+Z is Z in every language; an arrow takes its name.
    EXPECT_EQ(redo, po->Of("Ctrl+", "shortcut") + po->Of("Shift+", "shortcut") + "Z");
    EXPECT_EQ(right, po->Of("Ctrl+", "shortcut") + po->Of("Right", "shortcut"));
    EXPECT_EQ(HelpAlert(po->Of("How to Play" + kEllipsis)),
              (std::vector<std::string>{"Quadrel", po->Of(kHelpText), po->Of("OK")}));

    BestTimes times;
    // Size 4 is Easy, so Beginner stays without a time and one comparison covers both an empty and
    // a filled section. It stops after "1:05", before the date part of the line.
    times.Add(4, 65, 86400 * 365);
    const std::string text = FormatBestTimes(times, 4, 0).text;
    EXPECT_EQ(text.rfind(po->Of("Best Times") + "\n\n" + po->Of("Beginner", "difficulty") + "\n" +
                             po->Of("none yet") + "\n\n" + po->Of("Easy", "difficulty") +
                             "\n1. 1:05",
                         0),
              0u)
        << text;

    // Nothing cut at the smallest and the largest tile size, on the smallest and the largest
    // board.
    ExpectEverythingFits("3x3 medium tiles");
    ChooseMenu({po->Of("Tile Size"), po->Of("Small", "tile size")});
    ExpectEverythingFits("3x3 small tiles");
    // The paused line says it in the player's language, over the smallest board.
    Drag(Right(0), Left(0));
    BPrivate::InjectKeyDown("p", 0, 0);
    BPrivate::InjectKeyUp("p", 0, 0);
    Idle();
    GameWindow()->Lock();
    // Text and frame are copied under the lock so that they can be checked after it is released.
    // If the view is missing the text stays empty and the first check fails, with no null pointer
    // followed.
    auto* paused = dynamic_cast<PausedView*>(GameWindow()->FindView("paused"));
    const std::string pausedText = paused != nullptr ? paused->Text() : "";
    const BRect pausedFrame = paused != nullptr ? paused->Frame() : BRect();
    // From the first cell of the left grid to the last of the right one, cell 8 on a 3x3 board, so
    // the gap between the grids is included.
    const BRect board(Left(0)->Frame().LeftTop(), Right(8)->Frame().RightBottom());
    GameWindow()->Unlock();
    EXPECT_EQ(pausedText, po->Of("Paused: click or press a key to go on"));
    EXPECT_TRUE(board.Contains(pausedFrame)) << "the paused line is wider than the board";
    // A key press ends the pause, as the line on screen says, before the menus are used again.
    BPrivate::InjectKeyDown("x", 0, 0);
    BPrivate::InjectKeyUp("x", 0, 0);
    Idle();
    ChooseMenu({po->Of("Difficulty"), po->Of("Master", "difficulty")});
    ChooseMenu({po->Of("Tile Size"), po->Of("Extra Large", "tile size")});
    ExpectEverythingFits("7x7 extra large tiles");
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueTexts,
    ::testing::Values(
        LanguageCase{"de", "de_DE.UTF-8", nullptr}, LanguageCase{"es", "es_ES.UTF-8", nullptr},
        LanguageCase{"fr", "fr_FR.UTF-8", nullptr}, LanguageCase{"it", "it_IT.UTF-8", nullptr},
        LanguageCase{"nl", "nl_NL.UTF-8", nullptr}, LanguageCase{"pl", "pl_PL.UTF-8", nullptr},
        LanguageCase{"pt_BR", "pt_BR.UTF-8", nullptr}, LanguageCase{"ru", "ru_RU.UTF-8", nullptr},
        // LANGUAGE chooses the catalogue in an English session too.
        LanguageCase{"de", "en_US.UTF-8", "de"}, LanguageCase{"pt_BR", "C.UTF-8", "pt_BR"}),
    [](const auto& info) {
        // Names must be unique within the suite: de and pt_BR each occur twice, and the suffix
        // separates "de" from "de_by_LANGUAGE".
        return std::string(info.param.catalogue) + (info.param.language ? "_by_LANGUAGE" : "");
    });

} // namespace
