// The real program on a display of two device pixels per unit, chosen the two ways a desktop
// says so: the X server's Xft.dpi resource (set with xrdb) and GDK_SCALE.
#include "GameTest.h"

#include "Command.h"

#include <fstream>

namespace {

class ScaleTest : public GameTest
{
protected:
    // Starts the game, checks the window and the board at scale 2 and plays one drag on it.
    void StartAndCheckTwiceTheSize();
};

class GdkScaleTest : public ScaleTest
{
protected:
    std::vector<std::pair<std::string, std::string>> ExtraEnvironment() const override
    {
        return {{"GDK_SCALE", "2"}};
    }
};

void ScaleTest::StartAndCheckTwiceTheSize()
{
    ASSERT_TRUE(StartGame());
    RealWindowTest::CheckTwiceTheSizeAndPlay(1);
}

TEST_F(ScaleTest, XftDpiOf192DoublesEveryUnit)
{
    const std::string resources = Folder() + "/resources";
    std::ofstream(resources) << "Xft.dpi: 192\n";
    ASSERT_TRUE(
        Command::Succeeds({"xrdb", "-display", DisplayName(), "-nocpp", "-merge", resources}));
    Command::Result query = Command::Run({"xrdb", "-display", DisplayName(), "-query"});
    ASSERT_NE(query.output.find("Xft.dpi"), std::string::npos) << query.output;
    StartAndCheckTwiceTheSize();
}

TEST_F(GdkScaleTest, GdkScaleOf2DoublesEveryUnit)
{
    StartAndCheckTwiceTheSize();
}

} // namespace
