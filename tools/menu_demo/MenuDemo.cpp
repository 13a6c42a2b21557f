// menu_demo: a window under a menu bar like the game's (a radio submenu, shortcuts, alerts),
// with a text field at its foot.
//
// Every command that reaches the window is printed on its own line as "chose <label>", and
// the last one is shown in the window, so a person or a test can see what arrived. Enter in
// the field prints "entered <text>".
#include <DemoWindow.h>

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <String.h>
#include <TextControl.h>
#include <View.h>
#include <Window.h>

#include <cstdio>
#include <string>

namespace {

// Builds the window, its menus and a text field, and turns each choice into a message that comes
// back to the window. Menu messages carry a code that picks the reaction and a "label" string that
// is printed and shown; the field's message has only its code. MessageReceived reports a labelled
// command first and only then opens the alert that some codes ask for. Closing the window ends the
// application through DemoWindow.
enum : uint32
{
    kNew = FourCC("new "),
    kSize = FourCC("size"),
    kHelp = FourCC("help"),
    kQuestion = FourCC("ask "),
    kEntered = FourCC("entr"),
    kAbout = B_ABOUT_REQUESTED,
};

// Shows the last command in the middle of the window.
class StatusView : public BView
{
public:
    explicit StatusView(BRect frame) : BView(frame, "status", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
    {
        SetViewColor(51, 102, 152);
    }

    // Keeps its own copy of the text and asks for a redraw, so the string passed in need not
    // outlive the call.
    void SetText(const std::string& text)
    {
        fText = text;
        Invalidate();
    }

    void Draw(BRect) override
    {
        // The font is set before the text is measured, so the width belongs to size 16. In a view
        // 400 wide, text 200 wide starts at x = 100. The y value is the baseline, so the letters
        // stand mostly above the middle.
        SetHighColor(255, 255, 255);
        BFont font(be_plain_font);
        font.SetSize(16);
        SetFont(&font);
        float width = StringWidth(fText.c_str());
        BRect bounds = Bounds();
        DrawString(fText.c_str(), BPoint((bounds.Width() - width) / 2, bounds.Height() / 2));
    }

private:
    std::string fText = "Choose something from the menus";
};

class MenuWindow : public DemoWindow
{
public:
    MenuWindow()
        : DemoWindow(BRect(100, 100, 500, 400), "Menu demo", "background",
                     rgb_color{51, 102, 152, 255})
    {
        BView* back = Back();
        BMenuBar* bar = new BMenuBar(BRect(0, 0, Bounds().Width(), 20), "menubar");
        back->AddChild(bar);
        // Bounds run from 0 to 400 by 0 to 300, so the field starts at 268 and the status view
        // ends at 267. The status view's top comes from the bar's frame, read after the bar was
        // added, so it follows any height the bar takes on then.
        float fieldTop = Bounds().Height() - 32;
        fStatus = new StatusView(BRect(0, bar->Frame().bottom + 1, Bounds().Width(), fieldTop - 1));
        back->AddChild(fStatus);
        fField = new BTextControl(BRect(0, fieldTop, Bounds().Width(), Bounds().Height()), "field",
                                  "Text:", "", new BMessage(kEntered));
        back->AddChild(fField);

        BMenu* game = new BMenu("Game");
        bar->AddItem(game);
        game->AddItem(new BMenuItem("New", Command(kNew, "New"), 'N'));
        game->AddSeparatorItem();
        BMenu* difficulty = new BMenu("Difficulty");
        const char* levels[] = {"Beginner", "Easy", "Medium", "Hard", "Master"};
        // All levels and tile sizes share kSize; the label carries the choice.
        for (const char* level : levels)
            difficulty->AddItem(new BMenuItem(level, Command(kSize, level)));
        difficulty->SetRadioMode(true);
        // Radio mode keeps one item marked as choices are made; the starting mark is set here by
        // index, "Beginner" at 0.
        difficulty->ItemAt(0)->SetMarked(true);
        game->AddItem(difficulty);
        BMenu* tiles = new BMenu("Tile Size");
        const char* sizes[] = {"Small", "Medium", "Large", "Extra Large"};
        for (const char* size : sizes)
            tiles->AddItem(new BMenuItem(size, Command(kSize, size)));
        tiles->SetRadioMode(true);
        tiles->ItemAt(1)->SetMarked(true);
        game->AddItem(tiles);
        game->AddSeparatorItem();
        // The label leaves off the menu text's ellipsis, so this item prints "chose How to Play".
        game->AddItem(new BMenuItem("How to Play\xE2\x80\xA6", Command(kHelp, "How to Play")));
        game->AddSeparatorItem();
        game->AddItem(new BMenuItem("About Menu demo\xE2\x80\xA6", Command(kAbout, "About")));

        BMenu* alerts = new BMenu("Alerts");
        bar->AddItem(alerts);
        alerts->AddItem(new BMenuItem("Ask a Question\xE2\x80\xA6", Command(kQuestion, "Ask"), 'A',
                                      B_SHIFT_KEY));
        BMenuItem* off = new BMenuItem("Not Now", Command(kNew, "Not Now"));
        off->SetEnabled(false);
        alerts->AddItem(off);
    }

    void MessageReceived(BMessage* message) override
    {
        // The field's message has no label, so it must be handled before the lookup below, which
        // would pass it to BWindow.
        if (message->what == kEntered) {
            std::printf("entered %s\n", fField->Text());
            std::fflush(stdout);
            return;
        }
        const char* label = nullptr;
        if (message->FindString("label", &label) != B_OK) {
            BWindow::MessageReceived(message);
            return;
        }
        std::printf("chose %s\n", label);
        // Flushed before any alert opens, so a reader on a pipe gets the line while the alert
        // still waits.
        std::fflush(stdout);
        fStatus->SetText(std::string("Chose ") + label);
        switch (message->what) {
        case kHelp:
            (new BAlert("Menu demo",
                        "How to Play:\n\nOpen a menu with a click or with F10, move with the "
                        "arrows or the pointer, and choose with Enter or a click. Escape "
                        "closes one level; Ctrl+N chooses New without opening anything.\n",
                        "OK"))
                ->Go();
            break;
        case kQuestion: {
            // Go() waits for a button and returns its index from the left: "No" gives 0, "Later" 1
            // and "Yes" 2.
            int32 answer = (new BAlert("Question", "Would you like another game?", "No", "Later",
                                       "Yes", B_WIDTH_AS_USUAL, B_IDEA_ALERT))
                               ->Go();
            std::printf("answered %d\n", int(answer));
            std::fflush(stdout);
            break;
        }
        case kAbout:
            (new BAlert("About", "Menu demo: menus and alerts of the platform layer.", "OK",
                        nullptr, nullptr, B_WIDTH_AS_USUAL, B_EMPTY_ALERT))
                ->Go();
            break;
        default:
            break;
        }
    }

private:
    // Makes a message in the form MessageReceived expects; the menu item it is given to owns it.
    static BMessage* Command(uint32 code, const char* label)
    {
        BMessage* message = new BMessage(code);
        message->AddString("label", label);
        return message;
    }

    StatusView* fStatus;
    BTextControl* fField;
};

} // namespace

int main()
{
    // The application object must exist before the window, whose QuitRequested posts to be_app.
    BApplication app("application/x-vnd.quadrel-menu-demo");
    (new MenuWindow())->Show();
    app.Run();
    return 0;
}
