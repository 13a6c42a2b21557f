// BApplication: the application object; its loop on the main thread drives the display backend.
#pragma once

#include <Looper.h>
#include <Roster.h>

#include <memory>
#include <string>

class BMessage;
namespace BPrivate {
class Desktop;
class SignalWatcher;
} // namespace BPrivate

// Exactly one exists at a time; be_app points at it. The constructor opens the display
// backend: SDL, unless a test library chose another first (BackendChoice.h). When
// no display can be opened it prints "cannot open a display: <reason>" and exits with status 1.
//
// Run() works on the calling thread: it pumps the backend's events, turns them into messages
// for the windows, carries out the windows' requests (show, move, present, ...) and dispatches
// the application's own messages, until Quit(). The default B_QUIT_REQUESTED handling asks
// every window's QuitRequested on that window's thread, quits the ones that agree, and ends
// Run when none is left. SIGINT, SIGTERM, SIGHUP and Ctrl+Q post B_QUIT_REQUESTED to the
// application once Run has begun; a signal before that ends the process at once. A signal the
// program was started with ignored stays ignored.
class BApplication : public BLooper
{
public:
    explicit BApplication(const char* signature);
    BApplication(const char* signature, status_t* error);
    virtual ~BApplication();

    // Returns when the loop ends; the result is the main thread's id.
    thread_id Run() override;
    // Ends Run (from any thread). The application object itself stays; its owner deletes it.
    void Quit() override;
    // Asks every window, as above; true when all of them have quit.
    bool QuitRequested() override;

    // Hooks, called on the main thread from Run.
    virtual void ReadyToRun();
    virtual void AboutRequested();
    virtual void ArgvReceived(int32 argc, char** argv);
    virtual void RefsReceived(BMessage* message);

    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void MessageReceived(BMessage* message) override;

    status_t InitCheck() const { return fInitStatus; }
    const char* Signature() const { return fSignature.c_str(); }
    // ref is the running program's file; signature and flags are the application's.
    status_t GetAppInfo(app_info* info) const;

    // The windows that exist now (shown or not); the count can change at any moment.
    int32 CountWindows() const;

private:
    void Init(const char* signature, status_t* error);
    void OnSignal(int signal);
    void SaveWithoutDisplay();

    std::string fSignature;
    status_t fInitStatus = B_NO_INIT;
    std::atomic<bool> fQuit{false};
    std::atomic<bool> fRunning{false};
    std::atomic<thread_id> fRunThread{-1};
    std::unique_ptr<BPrivate::SignalWatcher> fSignals;
};

extern BApplication* be_app;
