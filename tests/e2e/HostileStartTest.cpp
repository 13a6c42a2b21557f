// Starts made slow or endless by what the game is given: a huge settings file, a picture that
// takes long to decode or one built to take minutes, a font configuration that never ends.
// Each start is bounded, and a signal at any moment ends it at once without saving anything.
#include "../common/FileContents.h"
#include "../common/Sanitized.h"
#include "Desktop.h"
#include "GameTest.h"
#include "ProgressiveJpeg.h"

#include <DataIO.h>
#include <Message.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string AsText(const testing_pictures::Bytes& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class HostileStart : public GameTest
{
protected:
    // A copy of the program with a backgrounds folder of its own; its path.
    std::string ProgramWith(const std::vector<std::pair<std::string, std::string>>& pictures)
    {
        const fs::path folder = fs::path(Folder()) / "program";
        fs::create_directories(folder / "backgrounds");
        fs::copy_file(QUADREL_PROGRAM, folder / "Quadrel", fs::copy_options::overwrite_existing);
        for (const auto& [name, bytes] : pictures)
            WriteFileText((folder / "backgrounds" / name).string(), bytes);
        return (folder / "Quadrel").string();
    }

    void StoreSettings(const BMessage& settings)
    {
        BMallocIO flat;
        ASSERT_EQ(settings.Flatten(&flat), B_OK);
        WriteFileText(SettingsPath(),
                      std::string(static_cast<const char*>(flat.Buffer()), flat.BufferLength()));
    }

    static BMessage WithBackground(const char* name)
    {
        BMessage settings;
        settings.AddString("background", name);
        return settings;
    }
};

// The background stored in the settings file; "" when there is none or no file.
std::string StoredBackground(const std::string& path)
{
    const std::string bytes = ReadFileText(path);
    BMessage settings;
    const char* name = nullptr;
    if (settings.Unflatten(bytes.data(), bytes.size()) != B_OK ||
        settings.FindString("background", &name) != B_OK)
        return "";
    return name;
}

// A stored picture that takes long to read (8192 by 8192, 100 scans: within every limit, about
// two seconds here) does not hold up the window: the board shows on the plain colour first
// and the picture follows. A signal while it is read ends the game the usual way, saving the
// setting as it was.
TEST_F(HostileStart, AStoredPictureThatReadsSlowlyFollowsTheWindow)
{
    const std::string program =
        ProgramWith({{"slow.jpg", AsText(testing_pictures::ProgressiveGrey(8192, 99))}});
    const Rgb plain{51, 102, 152};
    // A window manager slow to show the window under load may show it only after the read;
    // the plain board must be seen in one of three starts (never, while the start waited).
    std::optional<BoardLayout> layout;
    std::optional<Image> shot;
    bool plainFirst = false;
    for (int start = 0; start < 3 && !plainFirst; start++) {
        if (start > 0)
            StopGame(SIGTERM);
        StoreSettings(WithBackground("slow.jpg"));
        ASSERT_TRUE(StartGame(program));
        layout = WaitForFreshGame(3, 60);
        ASSERT_TRUE(layout);
        shot = Shot();
        ASSERT_TRUE(shot);
        // Nearly all: a shot taken as the picture arrives may catch a part of it.
        plainFirst = ColourFraction(*shot, *layout, plain) > 0.95;
    }
    EXPECT_TRUE(plainFirst) << "the window waited for the picture";
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    double left = 1;
    while (left > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        if ((shot = Shot()))
            left = ColourFraction(*shot, *layout, plain);
    }
    EXPECT_EQ(left, 0.0) << "the picture did not follow";
    StopGame(SIGTERM);

    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        StoreSettings(WithBackground("slow.jpg"));
        ASSERT_TRUE(StartGame(program));
        ASSERT_TRUE(WaitForFreshGame(3, 60));
        const int status = StopGame(signal);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << ChildProcess::Describe(status) << "\n"
            << GameLog();
        EXPECT_EQ(StoredBackground(SettingsPath()), "slow.jpg");
    }
}

// A progressive JPEG repeating one scan 20,000 times (2.7 MB) once kept the window away for
// two minutes; it is refused unread, and the window comes with no picture.
TEST_F(HostileStart, APictureBuiltToDecodeForMinutesIsRefusedUnread)
{
    const std::string program =
        ProgramWith({{"scans.jpg", AsText(testing_pictures::ProgressiveGrey(8192, 20000))}});
    StoreSettings(WithBackground("scans.jpg"));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(LaunchGame(program));
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() - start < 5s) {
        shown = Desktop::Find("Quadrel").has_value();
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(shown) << "no window within 5 s";
    const int status = StopGame(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ChildProcess::Describe(status);
}

// 400,000 small fields once took four minutes to read (every name compared with every
// earlier one); they read at once now, and the file keeps them when the game saves.
TEST_F(HostileStart, ASettingsFileOfManyFieldsReadsAtOnceAndKeepsThem)
{
    std::string body;
    constexpr uint32 kFields = 400000;
    auto put32 = [](std::string& out, uint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(char(value >> shift));
    };
    for (uint32 i = 0; i < kFields; ++i) {
        const std::string name = "f" + std::to_string(i);
        body.push_back(1);
        body.push_back(char(name.size()));
        body += name;
        put32(body, B_INT8_TYPE);
        put32(body, 1);
        put32(body, 1);
        body.push_back(1);
    }
    std::string flat;
    put32(flat, 0x47534D51); // "QMSG"
    put32(flat, 1);          // version 1, no flags
    put32(flat, 0);
    put32(flat, kFields);
    put32(flat, uint32(body.size()));
    WriteFileText(SettingsPath(), flat + body);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(StartGame());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    const int status = StopGame(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ChildProcess::Describe(status);
    BMessage saved;
    const std::string bytes = ReadFileText(SettingsPath());
    ASSERT_EQ(saved.Unflatten(bytes.data(), bytes.size()), B_OK);
    EXPECT_EQ(saved.CountNames(B_ANY_TYPE), int32(kFields) + 3); // and gridsize, tilesize, corner
}

// fontconfig reading /dev/zero never ends and its memory grows: the lookup gives up after its
// limit with an error that names the configuration, and a signal meanwhile ends it at once.
TEST_F(HostileStart, AFontLookupThatNeverEndsIsBoundedAndCanBeEnded)
{
    // fontconfig soon asks for an allocation no allocator can make (its buffer's size
    // overflows): the plain allocator says no, a sanitizer's ends the program with a report.
    if (kSanitized)
        GTEST_SKIP() << "fontconfig's own impossible allocation ends a sanitized program";
    ASSERT_TRUE(LaunchGame(QUADREL_PROGRAM, {{"FONTCONFIG_FILE", "/dev/zero"}}));
    std::this_thread::sleep_for(1s);
    const int signalled = StopGame(SIGTERM, 1000ms);
    EXPECT_TRUE(WIFSIGNALED(signalled) && WTERMSIG(signalled) == SIGTERM)
        << ChildProcess::Describe(signalled);

    ASSERT_TRUE(LaunchGame(QUADREL_PROGRAM, {{"FONTCONFIG_FILE", "/dev/zero"}}));
    std::optional<int> status = WaitGameExit(15s);
    ASSERT_TRUE(status) << "the game was still looking for fonts after 15 s";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << ChildProcess::Describe(*status);
    EXPECT_NE(GameLog().find("FONTCONFIG_FILE=/dev/zero"), std::string::npos) << GameLog();
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

// A listening socket where an X display would be, in Linux's abstract namespace (which the X
// library tries first): it takes the connection and never answers. Closed with the object.
class SilentDisplay
{
public:
    SilentDisplay()
    {
        for (int number = 700 + getpid() % 200; number < 1000 && fName.empty(); number++) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)))
                continue;
            const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            std::memcpy(address.sun_path + 1, path.data(), path.size());
            const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                listen(listener, 8) == 0) {
                fListener = listener;
                fName = ":" + std::to_string(number);
            } else {
                close(listener);
            }
        }
    }
    ~SilentDisplay()
    {
        if (fListener >= 0)
            close(fListener);
    }
    const std::string& Name() const { return fName; }

private:
    int fListener = -1;
    std::string fName;
};

// A display that takes the connection and never answers: the start gives up after 10 s with
// the message of a display that cannot be opened, and a signal meanwhile ends it at once.
TEST_F(HostileStart, ADisplayThatNeverAnswersIsGivenUpAfterTenSeconds)
{
    SilentDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no free display number";
    ASSERT_TRUE(LaunchGame(QUADREL_PROGRAM, {{"DISPLAY", display.Name()}}));
    std::this_thread::sleep_for(1s);
    const int signalled = StopGame(SIGTERM, 1000ms);
    EXPECT_TRUE(WIFSIGNALED(signalled) && WTERMSIG(signalled) == SIGTERM)
        << ChildProcess::Describe(signalled);

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(LaunchGame(QUADREL_PROGRAM, {{"DISPLAY", display.Name()}}));
    std::optional<int> status = WaitGameExit(20s);
    ASSERT_TRUE(status) << "the game was still waiting for its display after 20 s";
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 9s);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << ChildProcess::Describe(*status);
    EXPECT_NE(GameLog().find("cannot open a display"), std::string::npos) << GameLog();
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

} // namespace
