// A test of the platform on the headless backend: the application is made in SetUp, its loop
// started by RunApp once the test's first windows are shown, and both ended in TearDown.
#pragma once

#include <Application.h>
#include <HeadlessTesting.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class HeadlessAppTest : public ::testing::Test
{
protected:
    explicit HeadlessAppTest(const char* signature) : fSignature(signature) {}

    void SetUp() override
    {
        BPrivate::UseHeadlessBackend();
        fApp = std::make_unique<BApplication>(fSignature.c_str());
    }
    void TearDown() override
    {
        fRun.reset();
        fApp.reset();
    }
    // Starts the application's loop; windows shown before this appear with it.
    void RunApp()
    {
        fRun = std::make_unique<BPrivate::HeadlessRun>(fApp.get());
        ASSERT_TRUE(BPrivate::WaitForIdle());
    }

    std::unique_ptr<BApplication> fApp;
    std::unique_ptr<BPrivate::HeadlessRun> fRun;

private:
    std::string fSignature;
};
