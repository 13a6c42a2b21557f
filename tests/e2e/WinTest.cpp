// A whole game won with the mouse: the tiles read off the screen, an arrangement worked out
// from their colours, each tile dragged home; the win picture, then a new game behind it.
#include "Desktop.h"
#include "GameTest.h"
#include "Player.h"
#include "XServer.h"

namespace {

using Win = GameTest;

TEST_F(Win, AFullyMatchedBoardShowsTheWinPictureAndANewGameBehindIt)
{
    std::optional<BoardLayout> layout;
    std::optional<std::vector<WindowInfo>> before = StartAndWin(&layout);
    ASSERT_TRUE(before);

    std::optional<WindowInfo> picture = WaitForNewWindow(*before);
    ASSERT_TRUE(picture) << "the finished board showed no win picture; windows:\n"
                         << Desktop::Describe(Desktop::Windows());
    EXPECT_EQ(picture->width, 200);
    EXPECT_EQ(picture->height, 200);
    // Centred on the screen: ((1280 - 1) - (200 - 1)) / 2 both ways.
    EXPECT_EQ(picture->x, (XServer::kScreenWidth - 200) / 2);
    EXPECT_EQ(picture->y, (XServer::kScreenHeight - 200) / 2);
    // Behind it a new game of the same size: an empty board, nine tiles.
    EXPECT_TRUE(WaitForFreshGame(3, 60));

    ASSERT_TRUE(Player::Click(picture->x + 100, picture->y + 60));
    EXPECT_TRUE(WaitForWindowGone(picture->id)) << "a click did not close the win picture";
    layout = WaitForFreshGame(3, 60);
    ASSERT_TRUE(layout);

    // The player goes on with the new game: the first drag takes.
    EXPECT_TRUE(PlaceTile(*layout, 1, 1, 0, 0));
}

// Without a mouse hand: the win picture closes on Escape.
TEST_F(Win, TheWinPictureClosesOnAKey)
{
    std::optional<BoardLayout> layout;
    std::optional<WindowInfo> picture = StartAndWinToPicture(&layout);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(PressKeys("Escape"));
    EXPECT_TRUE(WaitForWindowGone(picture->id)) << "Escape did not close the win picture";
}

} // namespace
