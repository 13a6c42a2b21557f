// A headless application with one window under a menu bar shaped like the game's, and the
// helpers that drive it with injected input.
#pragma once

#include "../../common/HeadlessAppTest.h"
#include <AppDefs.h>
#include <Application.h>
#include <HeadlessTesting.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace menutest {

// Builds a headless application with one window, a menu bar and two menus, and gives tests the
// means to drive them. A test asks for the screen position of a title or an item, injects mouse or
// key input there, and waits for idle before looking at the result. Chosen items send these codes
// to RecordingWindow, which keeps them in order for the test to compare. Positions and marks are
// read under the window's lock, because the window's own thread works on the same objects.
enum : uint32
{
    kNew = FourCC("new "),
    kBeginner = FourCC("beg "),
    kEasy = FourCC("easy"),
    kMedium = FourCC("med "),
    kHard = FourCC("hard"),
    kMaster = FourCC("mast"),
    kSmall = FourCC("smal"),
    kMediumTiles = FourCC("medt"),
    kLarge = FourCC("larg"),
    kExtraLarge = FourCC("xlrg"),
    kHowTo = FourCC("how "),
    kZoom = FourCC("zoom"),
    kDisabled = FourCC("dis "),
    kPlain = FourCC("plan"),
};

// Keeps the codes of the commands that reach the window (the platform's own codes start
// with an underscore and are left to the base class).
class RecordingWindow : public BWindow
{
public:
    RecordingWindow(BRect frame, const char* title)
        : BWindow(frame, title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0)
    {
    }

    void MessageReceived(BMessage* message) override
    {
        // The shift leaves the first character of the code: 'n' for kNew, which is recorded, and
        // '_' for a platform code, which is passed on.
        if ((message->what >> 24) == '_' || message->what == B_KEY_DOWN ||
            message->what == B_KEY_UP) {
            BWindow::MessageReceived(message);
            return;
        }
        {
            // The inner block frees the mutex before fOnCommand runs, so the callback may call
            // Received() without blocking itself.
            std::lock_guard<std::mutex> lock(fMutex);
            fReceived.push_back(message->what);
        }
        if (fOnCommand)
            fOnCommand(message->what);
    }

    // Atomic, so a test can read the count from its own thread while the window is running.
    void MenusBeginning() override { ++fMenusBegun; }
    int MenusBegun() const { return fMenusBegun.load(); }

    // Runs on the window's thread, locked, after each command is recorded. Set it before the
    // window is shown.
    std::function<void(uint32)> fOnCommand;

    // Hands out a copy made under the mutex; a reference could change while the test compares it.
    std::vector<uint32> Received()
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fReceived;
    }

private:
    std::mutex fMutex;
    std::vector<uint32> fReceived;
    std::atomic<int> fMenusBegun{0};
};

class MenuFixture : public HeadlessAppTest
{
protected:
    MenuFixture() : HeadlessAppTest("application/x-vnd.test-menus") {}
    void SetUp() override
    {
        // Comes before any window or view is created. The order below matters as well: the bar is
        // in the window before the menus are built, WillShow sees them complete, and the
        // application runs last.
        HeadlessAppTest::SetUp();
        // WindowFrame is called here and not in the constructor, where an override in a derived
        // fixture would not be reached yet.
        fWindow = new RecordingWindow(WindowFrame(), "Quadrel");
        BView* back = new BView(fWindow->Bounds(), "background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
        fWindow->AddChild(back);
        fBar = new BMenuBar(BRect(0, 0, fWindow->Bounds().Width(), 20), "menubar");
        back->AddChild(fBar);
        BuildMenus();
        WillShow();
        fWindow->Show();
        RunApp();
    }

    virtual BRect WindowFrame() const { return BRect(100, 100, 500, 400); }
    // The window and its menus are built and not yet shown.
    virtual void WillShow() {}

    void BuildMenus()
    {
        fGame = new BMenu("Game");
        fBar->AddItem(fGame);
        fNew = new BMenuItem("New", new BMessage(kNew), 'N');
        fGame->AddItem(fNew);
        fDifficulty = new BMenu("Difficulty");
        // Codes and names are paired by position, and the loop counts to five, so a new level has
        // to go into both arrays and the loop.
        const uint32 levels[] = {kBeginner, kEasy, kMedium, kHard, kMaster};
        const char* levelNames[] = {"Beginner", "Easy", "Medium", "Hard", "Master"};
        for (int i = 0; i < 5; i++)
            fDifficulty->AddItem(new BMenuItem(levelNames[i], new BMessage(levels[i])));
        fDifficulty->SetRadioMode(true);
        fGame->AddSeparatorItem();
        fGame->AddItem(fDifficulty);
        // Gives the radio group its starting choice, Beginner. Tile Size below starts at its
        // second item, Medium.
        fDifficulty->ItemAt(0)->SetMarked(true);
        fTiles = new BMenu("Tile Size");
        fTiles->AddItem(new BMenuItem("Small", new BMessage(kSmall)));
        fTiles->AddItem(new BMenuItem("Medium", new BMessage(kMediumTiles)));
        // The one item here whose shortcut asks for an extra modifier.
        fTiles->AddItem(new BMenuItem("Large", new BMessage(kLarge), 'L', B_SHIFT_KEY));
        fTiles->AddItem(new BMenuItem("Extra Large", new BMessage(kExtraLarge)));
        fTiles->SetRadioMode(true);
        fGame->AddItem(fTiles);
        fTiles->ItemAt(1)->SetMarked(true);
        fGame->AddSeparatorItem();
        fGame->AddItem(new BMenuItem("How to Play\xE2\x80\xA6", new BMessage(kHowTo)));

        fView = new BMenu("View");
        fBar->AddItem(fView);
        fView->AddItem(new BMenuItem("Zoom", new BMessage(kZoom), 'Z'));
        // It has a shortcut too, so a test can try a disabled item both by mouse and by key.
        BMenuItem* disabled = new BMenuItem("Disabled", new BMessage(kDisabled), 'D');
        disabled->SetEnabled(false);
        fView->AddItem(disabled);
        fView->AddItem(new BMenuItem("Plain", new BMessage(kPlain)));
    }

    // ---- Where things are, read with the window locked. ----
    BPoint TitlePoint(int32 index)
    {
        // Index 0 is Game and 1 is View. The frame is converted to screen coordinates because
        // input is injected there; a title from 100 to 150 across gives x = 125.
        fWindow->Lock();
        BRect frame = fBar->ConvertToScreen(fBar->ItemAt(index)->Frame());
        fWindow->Unlock();
        return BPoint(frame.left + frame.Width() / 2, frame.top + frame.Height() / 2);
    }

    // Takes the first shown popup with this title; out is left alone when there is none.
    static bool FindPopup(const char* title, BPrivate::HeadlessWindow* out)
    {
        for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows()) {
            if (window.shown && window.popup && window.title == title) {
                *out = window;
                return true;
            }
        }
        return false;
    }

    // Counts open menus, submenus included, since each is a popup window of its own.
    static int32 CountPopups()
    {
        int32 count = 0;
        for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows())
            count += window.shown && window.popup ? 1 : 0;
        return count;
    }

    // The centre of an item of an open menu, on the screen.
    BPoint ItemPoint(BMenuItem* item)
    {
        // The lock covers only the reading of the item; the popup is looked up in the backend's
        // window list after it is released.
        fWindow->Lock();
        BRect frame = item->Frame();
        std::string title = item->Menu()->Name();
        fWindow->Unlock();
        BPrivate::HeadlessWindow popup;
        // Does not stop the helper: with the menu closed the test is marked failed, and the point
        // comes from an empty popup record.
        EXPECT_TRUE(FindPopup(title.c_str(), &popup)) << title << " is not open";
        // The item's frame is relative to its popup. With the popup at (100, 120) and an item from
        // (0, 20) to (80, 40), the result is (140, 150).
        return popup.frame.LeftTop() +
               BPoint(frame.left + frame.Width() / 2, frame.top + frame.Height() / 2);
    }

    bool IsMarked(BMenuItem* item)
    {
        fWindow->Lock();
        bool marked = item->IsMarked();
        fWindow->Unlock();
        return marked;
    }

    // ---- Input. ----
    static void Idle() { ASSERT_TRUE(BPrivate::WaitForIdle()); }
    // The pointer is moved first, so the press lands where a real mouse would already be. A failed
    // Idle marks the test as failed but returns only from Idle, so the caller carries on.
    static void Click(BPoint where)
    {
        BPrivate::InjectMouseMove(where);
        BPrivate::InjectMouseDown(where);
        BPrivate::InjectMouseUp(where);
        Idle();
    }
    static void Hover(BPoint where)
    {
        BPrivate::InjectMouseMove(where);
        Idle();
    }
    // Opens Game with a click and Difficulty by resting on its item; false unless both open.
    bool OpenDifficulty(BPrivate::HeadlessWindow* game, BPrivate::HeadlessWindow* sub)
    {
        // Game has to be open before ItemPoint can find its popup and place the Difficulty item.
        Click(TitlePoint(0));
        Hover(ItemPoint(fDifficulty->Superitem()));
        // sub is filled in only if Game was found as well.
        return FindPopup("Game", game) && FindPopup("Difficulty", sub);
    }
    static void Key(const char* bytes, int32 key = 0, int32 modifiers = 0)
    {
        BPrivate::InjectKeyDown(bytes, key, modifiers);
        // Pressed and released before the wait, so a test sees the effect of the whole stroke.
        BPrivate::InjectKeyUp(bytes, key, modifiers);
        Idle();
    }
    static void Key(uint8 code, int32 key = 0)
    {
        // Makes a string of one character and its terminator for the overload above, so
        // Key(B_ESCAPE) works like Key with text.
        char bytes[2] = {char(code), 0};
        Key(bytes, key);
    }

    // The fixture deletes none of these itself; they are plain pointers to the window and to what
    // was put into it.
    RecordingWindow* fWindow = nullptr;
    BMenuBar* fBar = nullptr;
    BMenu* fGame = nullptr;
    BMenuItem* fNew = nullptr;
    BMenu* fDifficulty = nullptr;
    BMenu* fTiles = nullptr;
    BMenu* fView = nullptr;
};

} // namespace menutest
