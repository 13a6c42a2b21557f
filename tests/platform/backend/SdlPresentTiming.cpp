// Prints how long it takes to hand a frame to SDL and present it: a whole 1540 by 800 frame
// against one 100 by 100 dirty rectangle. Run it with DISPLAY set (Xvfb is enough).
#include <FrameStore.h>
#include <SdlBackend.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Sink : BPrivate::EventSink
{
    void HandleEvent(const BPrivate::InputEvent&) override {}
};

// Median and mean microseconds of `rounds` calls of step.
template <typename Step> void Measure(const char* label, int rounds, Step step)
{
    std::vector<double> times;
    for (int i = 0; i < rounds + 10; i++) {
        auto start = std::chrono::steady_clock::now();
        step(i);
        auto end = std::chrono::steady_clock::now();
        if (i >= 10) // warm-up rounds left out
            times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    double mean = 0;
    for (double t : times)
        mean += t;
    mean /= double(times.size());
    std::printf("%-36s median %8.1f us   mean %8.1f us   (%d rounds)\n", label,
                times[times.size() / 2], mean, rounds);
}

} // namespace

int main()
{
    constexpr int kWidth = 1540;
    constexpr int kHeight = 800;
    BPrivate::FrameStore frames;
    BPrivate::SdlBackend backend(frames);
    std::string error;
    if (!backend.Open(&error)) {
        std::fprintf(stderr, "cannot open a display: %s\n", error.c_str());
        return 1;
    }
    BPrivate::WindowTraits traits;
    traits.frame = BRect(0, 0, kWidth - 1, kHeight - 1);
    traits.title = "timing";
    backend.CreateWindow(1, traits);
    backend.ShowWindow(1, true);
    Sink sink;
    backend.WaitForEvents(50);
    backend.PollEvents(sink);

    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    render::Surface frame{reinterpret_cast<uint8_t*>(pixels.data()), kWidth, kHeight, kWidth * 4};
    auto present = [&](int round, render::IntRect dirty) {
        // New content in the dirty part each round, so no layer can skip the work.
        uint32_t colour = 0xff000000u | (uint32_t(round) * 2654435761u);
        for (int y = dirty.top; y <= dirty.bottom; y++)
            std::fill_n(pixels.begin() + ptrdiff_t(y) * kWidth + dirty.left, dirty.CountColumns(),
                        colour);
        frames.Store(1, frame, dirty);
        backend.Present(1, frames.TakeDue(1));
    };
    Measure("full frame 1540x800", 200, [&](int round) {
        present(round, {0, 0, kWidth - 1, kHeight - 1});
    });
    Measure("dirty rectangle 100x100", 2000, [&](int round) {
        present(round, {700, 350, 799, 449});
    });
    // The copy into the display's front copy alone, which the window thread pays.
    Measure("store only, full frame", 200, [&](int) {
        frames.Store(1, frame, {0, 0, kWidth - 1, kHeight - 1});
        frames.TakeDue(1);
    });
    Measure("fill of the whole frame (included above)", 200,
            [&](int round) { std::fill(pixels.begin(), pixels.end(), uint32_t(round)); });
    backend.PollEvents(sink);
    return 0;
}
