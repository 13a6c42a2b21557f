// How long a click on the Game title takes until its menu is on screen, headless, against
// showing a bare popup window of the same size (the part a menu cannot do without).
#include <AppDefs.h>
#include <Application.h>
#include <HeadlessTesting.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The shown popup with at least one frame presented, or 0.
int32 PresentedPopup()
{
    for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows()) {
        if (!window.shown || !window.popup)
            continue;
        int64 presents = 0;
        int64 pixels = 0;
        if (BPrivate::HeadlessPresentStats(window.id, &presents, &pixels) && presents > 0)
            return window.id;
    }
    return 0;
}

// Spins (no sleeping, so the figure is not the poll interval) until a popup is presented.
void AwaitPopup()
{
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (PresentedPopup() == 0 && Clock::now() < deadline)
        std::this_thread::yield();
}

struct Bench
{
    std::unique_ptr<BApplication> app;
    std::unique_ptr<BPrivate::HeadlessRun> run;
    BWindow* window = nullptr;
    BMenuBar* bar = nullptr;
    BMenu* game = nullptr;

    Bench()
    {
        BPrivate::UseHeadlessBackend();
        app = std::make_unique<BApplication>("application/x-vnd.quadrel-menu-bench");
        window = new BWindow(BRect(100, 100, 500, 400), "Quadrel", B_TITLED_WINDOW_LOOK,
                             B_NORMAL_WINDOW_FEEL, 0);
        BView* back = new BView(window->Bounds(), "background", B_FOLLOW_ALL_SIDES, 0);
        window->AddChild(back);
        bar = new BMenuBar(BRect(0, 0, 400, 20), "menubar");
        back->AddChild(bar);
        // The game's menu: nine items, two radio submenus and one more submenu.
        game = new BMenu("Game");
        bar->AddItem(game);
        game->AddItem(new BMenuItem("New", new BMessage(FourCC("new ")), 'N'));
        game->AddSeparatorItem();
        BMenu* difficulty = new BMenu("Difficulty");
        for (const char* l : {"Beginner", "Easy", "Medium", "Hard", "Master"})
            difficulty->AddItem(new BMenuItem(l, new BMessage(FourCC("diff"))));
        difficulty->SetRadioMode(true);
        game->AddItem(difficulty);
        BMenu* tiles = new BMenu("Tile Size");
        for (const char* l : {"Small", "Medium", "Large", "Extra Large"})
            tiles->AddItem(new BMenuItem(l, new BMessage(FourCC("tile"))));
        tiles->SetRadioMode(true);
        game->AddItem(tiles);
        game->AddItem(new BMenu("Background"));
        game->AddSeparatorItem();
        game->AddItem(new BMenuItem("How to Play\xE2\x80\xA6", new BMessage(FourCC("how "))));
        game->AddSeparatorItem();
        game->AddItem(new BMenuItem("About Quadrel\xE2\x80\xA6", new BMessage(FourCC("_ABR"))));
        window->Show();
        run = std::make_unique<BPrivate::HeadlessRun>(app.get());
        BPrivate::WaitForIdle();
    }
    ~Bench()
    {
        run.reset();
        app.reset();
    }

    BPoint Title()
    {
        window->Lock();
        BRect frame = bar->ConvertToScreen(bar->ItemAt(0)->Frame());
        window->Unlock();
        return BPoint(frame.left + 10, frame.top + 8);
    }
    BRect MenuSize()
    {
        window->Lock();
        BRect size = game->ColumnBounds();
        window->Unlock();
        return size;
    }
};

Bench* sBench = nullptr;

void BM_OpenGameMenu(benchmark::State& state)
{
    BPoint title = sBench->Title();
    for (auto _ : state) {
        auto start = Clock::now();
        BPrivate::InjectMouseDown(title);
        BPrivate::InjectMouseUp(title);
        AwaitPopup();
        auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        BPrivate::WaitForIdle();
        BPrivate::InjectKeyDown("\x1b");
        BPrivate::WaitForIdle();
    }
}
BENCHMARK(BM_OpenGameMenu)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The baseline: a borderless popup window of the menu's size with one view, shown from the
// main window's thread as the menu's is, until its first frame is presented.
void BM_ShowBarePopup(benchmark::State& state)
{
    BRect size = sBench->MenuSize();
    for (auto _ : state) {
        auto start = Clock::now();
        BWindow* popup = nullptr;
        sBench->window->PostTask([&] {
            popup = new BWindow(size.OffsetToCopy(102, 121), "bare", B_NO_BORDER_WINDOW_LOOK,
                                B_FLOATING_APP_WINDOW_FEEL, B_AVOID_FOCUS);
            BView* view = new BView(popup->Bounds(), "inside", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
            view->SetViewColor(247, 247, 247);
            popup->AddChild(view);
            popup->Show();
        });
        AwaitPopup();
        auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        BPrivate::WaitForIdle();
        popup->PostMessage(B_QUIT_REQUESTED);
        BPrivate::WaitForIdle();
    }
}
BENCHMARK(BM_ShowBarePopup)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Prints each case as a ratio to the baseline after the usual table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            double time = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("ShowBarePopup") != std::string::npos)
                fBaseline = time;
            else
                fOpen = time;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (fBaseline > 0 && fOpen > 0)
            std::printf("Game menu open: %.0f us, %.2f x a bare popup window (%.0f us)\n", fOpen,
                        fOpen / fBaseline, fBaseline);
    }

private:
    double fBaseline = 0;
    double fOpen = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench bench;
    sBench = &bench;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    sBench = nullptr;
    benchmark::Shutdown();
    return 0;
}
