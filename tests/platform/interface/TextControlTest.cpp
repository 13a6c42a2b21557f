// The text field: typing and caret keys, selection with Shift and the mouse, the clipboard,
// focus moving with Tab, and the messages it posts.
#include "../../common/ClipboardText.h"
#include "../../common/KeyBytes.h"
#include "InterfaceFixture.h"

#include <TextControl.h>
#include <TypeConstants.h>

#include <string>

namespace {

constexpr uint32 kEntered = FourCC("entr");
constexpr uint32 kEdited = FourCC("edit");

// Records the codes of what the controls post.
class FieldWindow : public BWindow
{
public:
    explicit FieldWindow(HookLog* log)
        : BWindow(BRect(100, 100, 399, 199), "fields", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
                  0),
          fLog(log)
    {
    }
    void MessageReceived(BMessage* message) override
    {
        void* source = nullptr;
        message->FindPointer("source", &source);
        BView* view = static_cast<BView*>(source);
        if (message->what == kEntered)
            fLog->Add({view ? view->Name() : "", "entered", {}, {}});
        else if (message->what == kEdited)
            fLog->Add({view ? view->Name() : "", "edited", {}, {}});
        else if (message->what == B_KEY_DOWN)
            fLog->Add({"window", "key", {}, {}});
        else
            BWindow::MessageReceived(message);
    }

private:
    HookLog* fLog;
};

struct Key
{
    const char* bytes;
    int32 modifiers = 0;
};

class TextControlTest : public InterfaceTest
{
protected:
    void Build(const char* text = "")
    {
        fWindow = new FieldWindow(&fLog);
        fFirst = new BTextControl(BRect(10, 10, 289, 33), "first", "Number:", text,
                                  new BMessage(kEntered));
        fFirst->SetModificationMessage(new BMessage(kEdited));
        fSecond = new BTextControl(BRect(10, 50, 289, 73), "second", nullptr, "", nullptr);
        fWindow->AddChild(fFirst);
        fWindow->AddChild(fSecond);
        fFirst->MakeFocus(true);
        fWindow->Show();
        RunApp();
    }
    void Press(const std::vector<Key>& keys)
    {
        for (const Key& key : keys)
            BPrivate::InjectKeyDown(key.bytes, 0, key.modifiers);
        Idle();
    }
    // Text, then the selection as "[from,to)".
    std::string State(BTextControl* control)
    {
        EXPECT_TRUE(fWindow->Lock());
        int32 from = 0;
        int32 to = 0;
        control->GetSelection(&from, &to);
        std::string state = std::string(control->Text()) + " [" + std::to_string(from) + "," +
                            std::to_string(to) + ")";
        fWindow->Unlock();
        return state;
    }
    // The screen point of the boundary before byte offset in the first field.
    BPoint ScreenAt(int32 offset)
    {
        EXPECT_TRUE(fWindow->Lock());
        BRect field = fFirst->TextRect();
        float x = field.left + 4 + fFirst->StringWidth(fFirst->Text(), offset);
        BPoint point = fFirst->ConvertToScreen(BPoint(x, field.top + field.Height() / 2));
        fWindow->Unlock();
        return point;
    }

    HookLog fLog;
    FieldWindow* fWindow = nullptr;
    BTextControl* fFirst = nullptr;
    BTextControl* fSecond = nullptr;
};

TEST_F(TextControlTest, KeysEditTheTextAroundTheCaret)
{
    struct Case
    {
        const char* name;
        const char* start;
        std::vector<Key> keys;
        const char* expected;
    };
    const Case cases[] = {
        {"typing at the end", "", {{"5"}, {"-"}, {"2"}}, "5-2 [3,3)"},
        {"typing after Left", "12", {{kLeft}, {"3"}}, "132 [2,2)"},
        {"Home then typing", "28", {{kHome}, {"5"}, {"-"}}, "5-28 [2,2)"},
        {"Backspace and Delete", "abcd", {{kLeft}, {kLeft}, {kBackspace}, {kDelete}}, "ad [1,1)"},
        {"nothing before the start", "ab", {{kHome}, {kBackspace}, {kLeft}}, "ab [0,0)"},
        {"nothing after the end", "ab", {{kDelete}, {kRight}}, "ab [2,2)"},
        // Composed characters arrive as one text event of several bytes; the caret and
        // Backspace take them whole.
        {"a composed character", "", {{"\xC3\xA9"}, {"x"}, {kLeft}, {kBackspace}}, "x [0,0)"},
        {"Right over two bytes", "\xC3\xA9z", {{kHome}, {kRight}, {"-"}}, "\xC3\xA9-z [3,3)"},
        {"Shift+Left selects", "1234", {{kLeft, B_SHIFT_KEY}, {kLeft, B_SHIFT_KEY}}, "1234 [2,4)"},
        {"typing replaces the selection", "1234", {{kHome}, {kEnd, B_SHIFT_KEY}, {"9"}}, "9 [1,1)"},
        {"Left collapses a selection",
         "1234",
         {{kLeft, B_SHIFT_KEY}, {kLeft, B_SHIFT_KEY}, {kLeft}},
         "1234 [2,2)"},
        {"Backspace takes the selection",
         "1234",
         {{kHome}, {kRight, B_SHIFT_KEY}, {kBackspace}},
         "234 [0,0)"},
        {"Ctrl+A selects all", "1234", {{"a", B_COMMAND_KEY}}, "1234 [0,4)"},
    };
    Build();
    for (const Case& c : cases) {
        ASSERT_TRUE(fWindow->Lock());
        fFirst->SetText(c.start);
        fWindow->Unlock();
        Press(c.keys);
        EXPECT_EQ(State(fFirst), c.expected) << c.name;
    }
}

TEST_F(TextControlTest, CutCopyAndPasteGoThroughTheClipboard)
{
    Build("5-28061337");
    // Copy leaves the text; cut takes the selection out.
    Press({{kHome}, {kRight, B_SHIFT_KEY}, {kRight, B_SHIFT_KEY}, {"c", B_COMMAND_KEY}});
    EXPECT_EQ(ReadClipboardText(), "5-");
    EXPECT_EQ(State(fFirst), "5-28061337 [0,2)");
    Press({{kEnd}, {kLeft, B_SHIFT_KEY}, {kLeft, B_SHIFT_KEY}, {"x", B_COMMAND_KEY}});
    EXPECT_EQ(ReadClipboardText(), "37");
    EXPECT_EQ(State(fFirst), "5-280613 [8,8)");
    // Paste goes in at the caret; a line break from another program is left out.
    ASSERT_TRUE(WriteClipboardText("9\n"));
    Press({{kHome}, {"v", B_COMMAND_KEY}});
    EXPECT_EQ(State(fFirst), "95-280613 [1,1)");
    // Copying with nothing selected leaves the clipboard as it was.
    Press({{"c", B_COMMAND_KEY}});
    EXPECT_EQ(ReadClipboardText(), "9\n");
}

TEST_F(TextControlTest, TheMousePlacesTheCaretAndDragsASelection)
{
    Build("123456");
    BPrivate::InjectMouseDown(ScreenAt(2));
    BPrivate::InjectMouseUp(ScreenAt(2));
    Idle();
    EXPECT_EQ(State(fFirst), "123456 [2,2)");
    // A drag selects from the press to the pointer, either way.
    BPrivate::InjectMouseDown(ScreenAt(4));
    BPrivate::InjectMouseMove(ScreenAt(1), 1);
    BPrivate::InjectMouseUp(ScreenAt(1));
    Idle();
    EXPECT_EQ(State(fFirst), "123456 [1,4)");
    // Shift+click extends from the anchor, which stayed at 4.
    BPrivate::InjectMouseDown(ScreenAt(6), 1, B_SHIFT_KEY);
    BPrivate::InjectMouseUp(ScreenAt(6), 1, B_SHIFT_KEY);
    Idle();
    EXPECT_EQ(State(fFirst), "123456 [4,6)");
    // A click in the other field takes the focus there: keys follow it.
    ASSERT_TRUE(fWindow->Lock());
    BPoint second = fSecond->ConvertToScreen(BPoint(20, 10));
    fWindow->Unlock();
    BPrivate::InjectMouseDown(second);
    BPrivate::InjectMouseUp(second);
    Press({{"7"}});
    EXPECT_EQ(State(fSecond), "7 [1,1)");
    EXPECT_EQ(State(fFirst), "123456 [4,6)");
}

TEST_F(TextControlTest, TabMovesTheFocusAndEnterAndEditsPost)
{
    Build();
    Press({{"1"}, {kTab}, {"2"}, {kTab, B_SHIFT_KEY}, {"3"}});
    EXPECT_EQ(State(fFirst), "13 [2,2)");
    EXPECT_EQ(State(fSecond), "2 [1,1)");
    EXPECT_EQ(fLog.Views("edited"), (std::vector<std::string>{"first", "first"}));
    // Keys that change nothing post no edit; Enter posts the control's message.
    fLog.Clear();
    Press({{kHome}, {kBackspace}, {kEnter}});
    EXPECT_TRUE(fLog.Views("edited").empty());
    EXPECT_EQ(fLog.Views("entered"), std::vector<std::string>{"first"});
    // Escape is not the field's: the window hears it.
    Press({{kEscape}});
    EXPECT_EQ(fLog.Views("key").size(), 1u);
}

TEST_F(TextControlTest, TheFocusedFieldShowsItsCaretAndText)
{
    Build("8");
    ASSERT_TRUE(fWindow->Lock());
    BRect field = fFirst->ConvertToParent(fFirst->TextRect());
    float caretX = field.left + 4 + fFirst->StringWidth("8");
    fWindow->Unlock();
    // Some pixel of the caret's column is black inside the field, none in the unfocused one.
    auto darkInColumn = [this](float x, BRect rect) {
        for (int y = int(rect.top) + 3; y < int(rect.bottom) - 2; y++) {
            rgb_color c = Pixel(fWindow, int(x), y);
            if (c.red < 60 && c.green < 60 && c.blue < 60)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(darkInColumn(std::floor(caretX), field));
    Press({{kTab}});
    EXPECT_FALSE(darkInColumn(std::floor(caretX), field));
}

} // namespace
