// A real menu under Xvfb: menu_demo runs on its own X server, xdotool clicks and types as a
// person would, and the commands the program prints show what reached its window.
#include "Command.h"
#include <XServerTest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Starts argv with extra environment entries; stdout goes to outFd.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; e++)
        envStore.push_back(*e);
    for (const std::string& e : env)
        envStore.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; i++) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

class MenuXvfbTest : public XServerTest
{
protected:
    void SetUp() override
    {
        StartXServer({"xdotool"});
        if (IsSkipped() || HasFatalFailure())
            return;
        fDisplay = fXServer->Display();

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        fOut = fds[0];
        fcntl(fOut, F_SETFL, O_NONBLOCK);
        fDemo = Spawn({MENU_DEMO_PATH}, {"DISPLAY=" + fDisplay}, fds[1]);
        close(fds[1]);
        ASSERT_GT(fDemo, 0);
        std::string id = Xdotool({"search", "--sync", "--onlyvisible", "--name", "Menu demo"});
        ASSERT_FALSE(id.empty()) << "the demo's window did not appear";
        fWindow = id.substr(0, id.find('\n'));
        // Without a window manager the window lies where it asked to be; read it anyway.
        std::string geometry = Xdotool({"getwindowgeometry", fWindow});
        ASSERT_EQ(
            std::sscanf(geometry.c_str() + geometry.find("Position:"), "Position: %d,%d", &fX, &fY),
            2)
            << geometry;
        // The first frame must be on screen before we click at it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    void TearDown() override
    {
        Stop(fDemo);
        if (fOut >= 0)
            close(fOut);
        fXServer.reset();
    }

    // Runs xdotool with the arguments on the test's X server and returns what it printed; one
    // still running after 30 s (a wedged server) is killed.
    std::string Xdotool(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> argv = {"env", "DISPLAY=" + fDisplay, "xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return Command::Run(argv, std::chrono::seconds(30)).output;
    }
    void ClickAt(int x, int y)
    {
        Xdotool({"mousemove", std::to_string(fX + x), std::to_string(fY + y)});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Xdotool({"click", "1"});
    }

    // The next line the demo prints, or empty after the timeout.
    std::string NextLine(int timeoutMs = 5000)
    {
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            size_t end = fBuffer.find('\n');
            if (end != std::string::npos) {
                std::string line = fBuffer.substr(0, end);
                fBuffer.erase(0, end + 1);
                return line;
            }
            pollfd p{fOut, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                char chunk[256];
                ssize_t n = read(fOut, chunk, sizeof chunk);
                if (n > 0)
                    fBuffer.append(chunk, size_t(n));
            }
        }
        return std::string();
    }

    pid_t fDemo = -1;
    int fOut = -1;
    std::string fDisplay;
    std::string fWindow;
    std::string fBuffer;
    int fX = 0;
    int fY = 0;
};

TEST_F(MenuXvfbTest, ARealMenuOpensAndItsItemsReachTheWindow)
{
    // "Game" is the first title of the bar; "New" the first item of its menu, just below.
    ClickAt(24, 10);
    std::string popup = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Game$"});
    EXPECT_FALSE(popup.empty()) << "the menu did not open as a window of its own";
    ClickAt(40, 20 + 3 + 10);
    EXPECT_EQ(NextLine(), "chose New");

    // The keyboard alone: F10, down past the separator to Difficulty, into it, one down.
    Xdotool({"key", "F10"});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Xdotool({"key", "Down", "Right", "Down", "Return"});
    EXPECT_EQ(NextLine(), "chose Easy");

    // The shortcut, with no menu open: closing the menu gave the window its keyboard back.
    Xdotool({"key", "ctrl+n"});
    EXPECT_EQ(NextLine(), "chose New");
}

TEST_F(MenuXvfbTest, TextTypedAndPastedReachesTheField)
{
    // The field lies along the window's foot (its last 32 pixels of 301), right of its label.
    ClickAt(200, 284);
    // xdotool types the accented letter through a keysym of its own: it arrives as text.
    Xdotool({"type", "--delay", "30", "5-28\xC3\xA9"});
    // Everything selected and copied, then pasted at the end: the text is there twice.
    Xdotool({"key", "--delay", "30", "ctrl+a", "ctrl+c", "End", "ctrl+v", "BackSpace", "Home",
             "Delete", "Return"});
    EXPECT_EQ(NextLine(), "entered -28\xC3\xA9"
                          "5-28");
}

} // namespace
