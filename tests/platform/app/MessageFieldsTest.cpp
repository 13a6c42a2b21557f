// BMessage fields: typed Add/Find/Replace against missing names and wrong types, removal,
// copies and the drop state.
#include <AppDefs.h>
#include <Message.h>

#include <gtest/gtest.h>

#include "../../common/FlattenedBytes.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One typed accessor family, driven through the same checks.
struct TypedCase
{
    // Shown in failure traces, and also compared by text in the test below: "int8" gets an int32
    // decoy. Renaming that row would give it a decoy of its own type, and the B_BAD_TYPE checks
    // would fail.
    const char* label;
    // The first value has to differ from both the sentinel and the second value, or the outcome
    // flags of find could not tell the three apart.
    std::function<status_t(BMessage&, const char*)> add;     // adds the first value
    std::function<status_t(BMessage&, const char*)> replace; // replaces with the second
    // Finds into a sentinel-filled output; says whether the output still holds the
    // sentinel (untouched) and whether it holds the second value.
    std::function<status_t(const BMessage&, const char*, int32, bool* untouched, bool* isSecond)>
        find;
};

// Turns a member such as FindInt8 into the find function of a TypedCase. T is named at each call,
// because literals like 42 would otherwise deduce int, and it also selects the (name, index, T*)
// overload of the finder.
template <typename T>
auto Finder(status_t (BMessage::*find)(const char*, int32, T*) const, T sentinel, T second)
{
    // Captures by value, since the returned function is called long after the parameters of Finder
    // are gone.
    return [=](const BMessage& message, const char* name, int32 index, bool* untouched,
               bool* isSecond) {
        // Filled anew on each call, so a value found earlier cannot pass for the result of this
        // one.
        T out = sentinel;
        status_t status = (message.*find)(name, index, &out);
        *untouched = out == sentinel;
        *isSecond = out == second;
        return status;
    };
}

// Three distinct objects used just for their addresses, as pointer values. They have static
// storage, so the addresses stay the same each time Cases() builds the table.
int gTarget1, gTarget2, gSentinel;

// Builds the whole table on every call. The tests pick rows by index, so the order and number of
// rows must not vary between calls.
std::vector<TypedCase> Cases()
{
    using M = BMessage;
    return {
        {"int8", [](M& m, const char* n) { return m.AddInt8(n, -7); },
         [](M& m, const char* n) { return m.ReplaceInt8(n, 100); },
         Finder<int8>(&M::FindInt8, 42, 100)},
        {"int32", [](M& m, const char* n) { return m.AddInt32(n, -70000); },
         [](M& m, const char* n) { return m.ReplaceInt32(n, 123456); },
         Finder<int32>(&M::FindInt32, 42, 123456)},
        // Both halves of the 64-bit values differ, so a value cut to 32 bits shows.
        {"int64", [](M& m, const char* n) { return m.AddInt64(n, -5000000000123LL); },
         [](M& m, const char* n) { return m.ReplaceInt64(n, 0x123456789ALL); },
         Finder<int64>(&M::FindInt64, 42, 0x123456789ALL)},
        {"float", [](M& m, const char* n) { return m.AddFloat(n, -0.5f); },
         [](M& m, const char* n) { return m.ReplaceFloat(n, 1e30f); },
         Finder<float>(&M::FindFloat, 42.0f, 1e30f)},
        {"bool", [](M& m, const char* n) { return m.AddBool(n, false); },
         [](M& m, const char* n) { return m.ReplaceBool(n, true); },
         [](const M& m, const char* n, int32 i, bool* untouched, bool* isSecond) {
             // Two sentinels tell "untouched" apart from "set to the other value".
             bool a = true, b = false;
             // The same value is read over true and then over false. Left alone, a and b stay true
             // and false; a stored true makes both true, a stored false makes both false.
             status_t s1 = m.FindBool(n, i, &a);
             status_t s2 = m.FindBool(n, i, &b);
             // Just the first status is returned, so the second has to be checked here.
             EXPECT_EQ(s1, s2);
             *untouched = a && !b;
             *isSecond = a && b;
             return s1;
         }},
        {"point", [](M& m, const char* n) { return m.AddPoint(n, BPoint(1.5f, -2)); },
         [](M& m, const char* n) { return m.ReplacePoint(n, BPoint(300, 400.25f)); },
         Finder<BPoint>(&M::FindPoint, BPoint(-9, -9), BPoint(300, 400.25f))},
        {"rect", [](M& m, const char* n) { return m.AddRect(n, BRect(1, 2, 3, 4)); },
         [](M& m, const char* n) { return m.ReplaceRect(n, BRect(-1, -2, 30, 40)); },
         Finder<BRect>(&M::FindRect, BRect(9, 9, 9, 9), BRect(-1, -2, 30, 40))},
        {"string to const char*", [](M& m, const char* n) { return m.AddString(n, "rocks.jpg"); },
         [](M& m, const char* n) { return m.ReplaceString(n, "sand.tar.gz"); },
         [](const M& m, const char* n, int32 i, bool* untouched, bool* isSecond) {
             const char* sentinel = "sentinel";
             // Untouched is judged by address here, not by text: the finder hands out a pointer,
             // and one left alone still equals the sentinel pointer.
             const char* out = sentinel;
             status_t s = m.FindString(n, i, &out);
             *untouched = out == sentinel;
             *isSecond = out && std::string(out) == "sand.tar.gz";
             return s;
         }},
        {"string to BString", [](M& m, const char* n) { return m.AddString(n, BString("a")); },
         [](M& m, const char* n) { return m.ReplaceString(n, "b\xc3\xa9"); },
         [](const M& m, const char* n, int32 i, bool* untouched, bool* isSecond) {
             // Unlike the const char* row, this one compares text, so neither stored value may be
             // the word "sentinel".
             BString out("sentinel");
             status_t s = m.FindString(n, i, &out);
             *untouched = out == "sentinel";
             *isSecond = out == "b\xc3\xa9";
             return s;
         }},
        {"pointer", [](M& m, const char* n) { return m.AddPointer(n, &gTarget1); },
         [](M& m, const char* n) { return m.ReplacePointer(n, &gTarget2); },
         Finder<void*>(&M::FindPointer, &gSentinel, &gTarget2)},
    };
}

// The parameter is an index into Cases(), which makes each row a test of its own: a fatal failure
// in one type does not stop the others.
class TypedFields : public ::testing::TestWithParam<size_t>
{
};

// Runs the refused calls first, while "present" still holds its first value. The successful find
// after them then also shows that none of them changed it.
TEST_P(TypedFields, FindAndReplaceSucceedOnlyOnAnExistingFieldOfThatType)
{
    // Copied, because the vector returned by Cases() is destroyed at the end of this statement.
    TypedCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.label);
    BMessage message(FourCC("test"));
    ASSERT_EQ(c.add(message, "present"), B_OK);
    // A field of another type under another name: "int8" uses an int32 decoy, the rest int8.
    ASSERT_EQ(std::string(c.label) == "int8" ? message.AddInt32("decoy", 1)
                                             : message.AddInt8("decoy", 1),
              B_OK);
    // A snapshot whose flattened size is compared after the refused replacements.
    BMessage before(message);
    bool untouched, isSecond;

    EXPECT_EQ(c.find(message, "missing", 0, &untouched, &isSecond), B_NAME_NOT_FOUND);
    EXPECT_TRUE(untouched);
    EXPECT_EQ(c.find(message, "decoy", 0, &untouched, &isSecond), B_BAD_TYPE);
    EXPECT_TRUE(untouched);
    // One value was added, so index 0 is valid and 1 is the first index past the end.
    EXPECT_EQ(c.find(message, "present", 1, &untouched, &isSecond), B_BAD_INDEX);
    EXPECT_TRUE(untouched);
    EXPECT_EQ(c.find(message, nullptr, 0, &untouched, &isSecond), B_BAD_VALUE);
    EXPECT_TRUE(untouched);

    EXPECT_EQ(c.replace(message, "missing"), B_NAME_NOT_FOUND);
    EXPECT_EQ(c.replace(message, "decoy"), B_BAD_TYPE);
    // A refused replace must not create the field it failed to find, nor change how much the
    // message holds.
    EXPECT_FALSE(message.HasData("missing", B_ANY_TYPE));
    EXPECT_EQ(message.FlattenedSize(), before.FlattenedSize());

    // Adding a value of this type to the field of the other type is refused too.
    EXPECT_EQ(c.add(message, "decoy"), B_BAD_TYPE);

    EXPECT_EQ(c.find(message, "present", 0, &untouched, &isSecond), B_OK);
    EXPECT_FALSE(isSecond);
    EXPECT_EQ(c.replace(message, "present"), B_OK);
    EXPECT_EQ(c.find(message, "present", 0, &untouched, &isSecond), B_OK);
    EXPECT_TRUE(isSecond);
    // Still "present" and "decoy": replacing changed a value and added no name.
    EXPECT_EQ(message.CountNames(), 2);
}

// Range leaves out its end value, so the indices run from 0 to the last row, and a row added to
// Cases() is picked up here by itself.
INSTANTIATE_TEST_SUITE_P(AllTypes, TypedFields, ::testing::Range(size_t(0), Cases().size()));

TEST(MessageFields, ValuesOfOneNameKeepTheirOrderAndRemoveDataTakesOneAtATime)
{
    BMessage message;
    for (int8 value : {10, 20, 30})
        ASSERT_EQ(message.AddInt8("n", value), B_OK);
    type_code type = 0;
    int32 count = 0;
    ASSERT_EQ(message.GetInfo("n", &type, &count), B_OK);
    EXPECT_EQ(type, B_INT8_TYPE);
    EXPECT_EQ(count, 3);

    // With three values the valid indices are 0 to 2, so 3 is refused.
    EXPECT_EQ(message.RemoveData("n", 3), B_BAD_INDEX);
    EXPECT_EQ(message.RemoveData("n", 1), B_OK);
    int8 value = 0;
    // Removing index 1 from 10, 20, 30 leaves 10, 30: the later value moves down, and index 1 now
    // finds 30.
    ASSERT_EQ(message.FindInt8("n", 1, &value), B_OK);
    EXPECT_EQ(value, 30);
    // Without an index one value goes per call. Had this call removed both, the next would return
    // B_NAME_NOT_FOUND.
    EXPECT_EQ(message.RemoveData("n"), B_OK);
    EXPECT_EQ(message.RemoveData("n"), B_OK);
    // The last value took the field with it.
    EXPECT_FALSE(message.HasInt8("n"));
    EXPECT_EQ(message.CountNames(), 0);
    EXPECT_EQ(message.RemoveData("n"), B_NAME_NOT_FOUND);
}

// Values of different sizes share one buffer: a change in the middle moves those after it.
TEST(MessageFields, StringsOfOneNameKeepTheirPlacesThroughReplaceRemoveAndAdd)
{
    BMessage message;
    for (const char* text : {"a", "bbbb", "cc"})
        ASSERT_EQ(message.AddString("s", text), B_OK);
    // The list goes from a, bbbb, cc to a, "a longer middle", cc. The middle grows from 4 to 15
    // characters, so "cc" has to move without being damaged.
    ASSERT_EQ(message.ReplaceString("s", 1, "a longer middle"), B_OK);
    // Shrinks the last value to the empty text, which must still count as a value. Removing index
    // 0 next leaves "a longer middle" and the empty text.
    ASSERT_EQ(message.ReplaceString("s", 2, ""), B_OK);
    ASSERT_EQ(message.RemoveData("s", 0), B_OK);
    const char* own = nullptr;
    ASSERT_EQ(message.FindString("s", 0, &own), B_OK);
    // Added from the field's own storage, which grows under it.
    ASSERT_EQ(message.AddString("s", own), B_OK);

    BMessage copy;
    const std::vector<uint8> flat = FlattenedBytes(message);
    // Reading the flattened bytes back into a second message checks that the stored sizes and
    // places agree with the text, not just that the live message can find its values.
    ASSERT_EQ(copy.Unflatten(flat.data(), flat.size()), B_OK);
    for (const BMessage* m : {&message, &copy}) {
        std::vector<std::string> texts;
        const char* text = nullptr;
        // Stops at the first index that is not found, so a lost or surplus value shows as a list
        // of the wrong length.
        for (int32 i = 0; m->FindString("s", i, &text) == B_OK; i++)
            texts.emplace_back(text);
        EXPECT_EQ(texts, (std::vector<std::string>{"a longer middle", "", "a longer middle"}));
    }
}

TEST(MessageFields, RemoveThenAddReplacesTheOnlyValue)
{
    // The way the backgrounds code keeps "background" at exactly one value.
    BMessage message;
    ASSERT_EQ(message.AddString("background", "rocks.jpg"), B_OK);
    // Without this removal the next add would append a second value under the name, and the count
    // below would be 2.
    ASSERT_EQ(message.RemoveData("background"), B_OK);
    ASSERT_EQ(message.AddString("background", "sky.png"), B_OK);
    int32 count = 0;
    type_code type;
    ASSERT_EQ(message.GetInfo("background", &type, &count), B_OK);
    EXPECT_EQ(count, 1);
}

TEST(MessageFields, BadNamesAndValuesAreRefused)
{
    BMessage message;
    EXPECT_EQ(message.AddInt8(nullptr, 1), B_BAD_VALUE);
    EXPECT_EQ(message.AddInt8("", 1), B_BAD_VALUE);
    // Names may hold 1 to 255 bytes: 256 is refused here and 255 accepted on the next line.
    EXPECT_EQ(message.AddInt8(std::string(256, 'x').c_str(), 1), B_BAD_VALUE);
    EXPECT_EQ(message.AddInt8(std::string(255, 'x').c_str(), 1), B_OK);
    // Raw data must match what the type's values look like.
    int16 two = 2;
    // Two bytes are offered where an int32 takes four.
    EXPECT_EQ(message.AddData("i32", B_INT32_TYPE, &two, sizeof(two)), B_BAD_VALUE);
    uint8 notBool = 2;
    EXPECT_EQ(message.AddData("b", B_BOOL_TYPE, &notBool, 1), B_BAD_VALUE);
    EXPECT_EQ(message.AddData("s", B_STRING_TYPE, "ab", 2), B_BAD_VALUE);   // no zero
    EXPECT_EQ(message.AddData("s", B_STRING_TYPE, "a\0b", 4), B_BAD_VALUE); // inner zero
    // The length counts the closing zero: two letters and the zero make 3.
    EXPECT_EQ(message.AddData("s", B_STRING_TYPE, "ab", 3), B_OK);
    // A fixed-size field keeps its size.
    EXPECT_EQ(message.AddData("raw", FourCC("CUST"), "abcd", 4, true), B_OK);
    EXPECT_EQ(message.AddData("raw", FourCC("CUST"), "abc", 3, true), B_BAD_VALUE);
    // The 255-byte name, "s" and "raw". The refused adds left no empty fields behind under "i32"
    // or "b".
    EXPECT_EQ(message.CountNames(), 3);
}

TEST(MessageFields, StringsAreCopiedEvenFromTheirOwnStorage)
{
    BMessage message;
    ASSERT_EQ(message.AddString("s", "first"), B_OK);
    // Will point into the message's own storage, so the replacement has to secure the new text
    // before it gives up the old.
    const char* own = nullptr;
    ASSERT_EQ(message.FindString("s", &own), B_OK);
    // Replacing a string with the text the message itself handed out.
    ASSERT_EQ(message.ReplaceString("s", own), B_OK);
    BString out;
    ASSERT_EQ(message.FindString("s", &out), B_OK);
    EXPECT_EQ(out, "first");
    // A null string is stored as the empty text.
    ASSERT_EQ(message.AddString("empty", static_cast<const char*>(nullptr)), B_OK);
    ASSERT_EQ(message.FindString("empty", &out), B_OK);
    EXPECT_EQ(out, "");
}

TEST(MessageFields, CopiesAndAssignmentsCarryTheCodeAndAllFieldsAndStandAlone)
{
    BMessage original(FourCC("abcd"));
    original.AddInt8("gridsize", 5);
    original.AddPoint("corner", BPoint(10, 20));
    original.AddString("background", "rocks.jpg");

    BMessage copy(original);
    BMessage assigned(FourCC("zzzz"));
    // Gives the target a field the source lacks: assignment must replace the old contents, not
    // merge into them.
    assigned.AddInt32("stale", 1);
    assigned = original;
    for (const BMessage* message : {&copy, &assigned}) {
        EXPECT_EQ(message->what, FourCC("abcd"));
        EXPECT_EQ(message->CountNames(), 3);
        EXPECT_FALSE(message->HasInt32("stale"));
        int8 size = 0;
        BPoint corner;
        const char* name = nullptr;
        EXPECT_EQ(message->FindInt8("gridsize", &size), B_OK);
        EXPECT_EQ(size, 5);
        EXPECT_EQ(message->FindPoint("corner", &corner), B_OK);
        EXPECT_EQ(corner, BPoint(10, 20));
        EXPECT_EQ(message->FindString("background", &name), B_OK);
        EXPECT_STREQ(name, "rocks.jpg");
    }
    // A change to the copy must not reach the original, which would happen if the two shared field
    // storage.
    copy.ReplaceInt8("gridsize", 7);
    int8 size = 0;
    original.FindInt8("gridsize", &size);
    EXPECT_EQ(size, 5);
}

TEST(MessageFields, OnlyTheInterfaceKitMarksAMessageAsDropped)
{
    BMessage message(B_SIMPLE_DATA);
    EXPECT_FALSE(message.WasDropped());
    EXPECT_EQ(message.DropPoint(), BPoint(0, 0));
    message.SetDropped(true, BPoint(12, 34), BPoint(3, 4));
    EXPECT_TRUE(message.WasDropped());
    BPoint offset;
    EXPECT_EQ(message.DropPoint(&offset), BPoint(12, 34));
    EXPECT_EQ(offset, BPoint(3, 4));
    BMessage copy(message);
    EXPECT_TRUE(copy.WasDropped());
    // A point is passed along with false, yet DropPoint() must answer (0, 0) again: the point
    // counts only while the message is marked as dropped.
    message.SetDropped(false, BPoint(12, 34));
    EXPECT_FALSE(message.WasDropped());
    EXPECT_EQ(message.DropPoint(), BPoint(0, 0));
}

TEST(MessageFields, GetInfoByIndexWalksTheFieldsInTheOrderTheyWereAdded)
{
    BMessage message;
    message.AddInt8("a", 1);
    message.AddString("b", "x");
    message.AddInt8("c", 2);
    const char* name = nullptr;
    type_code type = 0;
    // The index counts fields of the requested type: among the int8 fields "a" is 0 and "c" is 1.
    // With B_ANY_TYPE every field counts, so index 1 is "b".
    ASSERT_EQ(message.GetInfo(B_INT8_TYPE, 1, &name, &type), B_OK);
    EXPECT_STREQ(name, "c");
    ASSERT_EQ(message.GetInfo(B_ANY_TYPE, 1, &name, &type), B_OK);
    EXPECT_STREQ(name, "b");
    EXPECT_EQ(type, B_STRING_TYPE);
    EXPECT_EQ(message.GetInfo(B_INT8_TYPE, 2, &name, &type), B_BAD_INDEX);
    EXPECT_EQ(message.CountNames(B_INT8_TYPE), 2);
}

} // namespace
