// BFont: copies are independent, metrics follow the size, and SetFont copies what the mask names.
#include <Font.h>
#include <View.h>

#include <gtest/gtest.h>

namespace {

TEST(Font, CopiesAreIndependentAndMetricsFollowTheSize)
{
    BFont label(be_bold_font);
    // Twice the 12 of the bold font it was copied from, which is where the factors of 2 below come
    // from.
    label.SetSize(24);
    EXPECT_EQ(label.Size(), 24);
    EXPECT_EQ(be_bold_font->Size(), 12);
    font_height small;
    font_height large;
    be_bold_font->GetHeight(&small);
    label.GetHeight(&large);
    EXPECT_GT(small.ascent, 0);
    EXPECT_GT(small.descent, 0);
    // Allows a difference of one, as metrics need not scale exactly with the size.
    EXPECT_NEAR(large.ascent, small.ascent * 2, 1);
    EXPECT_NEAR(label.StringWidth("0"), be_bold_font->StringWidth("0") * 2, 1);
    EXPECT_FLOAT_EQ(label.StringWidth("00"), label.StringWidth("0") * 2);
    // The second argument limits the measurement to the first two characters, so "12" adds
    // nothing.
    EXPECT_FLOAT_EQ(label.StringWidth("0012", 2), label.StringWidth("00"));
    // Bold is wider than plain at one size.
    EXPECT_GT(be_bold_font->StringWidth("Quadrel"), be_plain_font->StringWidth("Quadrel"));
    // A negative size is ignored and the previous one stays.
    label.SetSize(-3);
    EXPECT_EQ(label.Size(), 24);
}

TEST(Font, SetFontCopiesWhatTheMaskNames)
{
    BView view(BRect(0, 0, 10, 10), "v", B_FOLLOW_NONE, 0);
    BFont bold(be_bold_font);
    bold.SetSize(20);
    // Only the size is named, so the view takes 20 but keeps its plain face; B_FONT_ALL below
    // brings the bold face too.
    view.SetFont(&bold, B_FONT_SIZE);
    BFont got;
    view.GetFont(&got);
    EXPECT_EQ(got.Size(), 20);
    EXPECT_EQ(got.FaceKind(), BFont::Face::Plain);
    view.SetFont(&bold, B_FONT_ALL);
    view.GetFont(&got);
    EXPECT_EQ(got, bold);
    EXPECT_FLOAT_EQ(view.StringWidth("7"), bold.StringWidth("7"));
}

} // namespace
