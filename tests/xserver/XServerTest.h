// A test with a private X server of its own, skipped where Xvfb or a tool it needs is missing.
#pragma once

#include "Command.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

class XServerTest : public ::testing::Test
{
protected:
    // Starts a 1024 by 768 server. Skips the test when Xvfb or one of the tools is not
    // installed, and fails it when the server does not come up; SetUp checks IsSkipped()
    // and HasFatalFailure() afterwards.
    void StartXServer(const std::vector<std::string>& tools)
    {
        for (const std::string& program : tools) {
            if (Command::Find(program).empty())
                GTEST_SKIP() << "needs " << program;
        }
        if (Command::Find("Xvfb").empty())
            GTEST_SKIP() << "needs Xvfb";
        setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
        fXServer = std::make_unique<XServer>("", 1024, 768);
        ASSERT_FALSE(fXServer->Display().empty()) << fXServer->Error();
    }

    std::unique_ptr<XServer> fXServer;
};
