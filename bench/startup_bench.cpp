// From exec to the window mapped, and the memory held once it is shown, for the
// program and for a Qt hello-world built the same way, started in turn on one
// X display (DISPLAY); for the memory, the program's window without the
// program too.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "summary.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One start of a program: how long until its first window was mapped, and its
// resident memory in kB a while after that.
struct Start {
    double mappedMs = 0;
    double residentKb = 0;
};

double ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr);
    }
    return 0;
}

// The display, which reports every window mapped on its root. One connection
// for the whole run keeps the X server from resetting, as it does whenever its
// last client leaves, between one start and the next.
xcb_connection_t* Display()
{
    static xcb_connection_t* const display = [] {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return static_cast<xcb_connection_t*>(nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &events);
        return c;
    }();
    return display;
}

// Starts the program, waits for the display to map a window of it, then
// (when settle is given) for the program to settle before its memory is read; ends it.
Start StartOnce(const char* program, std::chrono::milliseconds settle, benchmark::State& state)
{
    xcb_connection_t* display = Display();
    if (!display) {
        state.SkipWithError("no X display: run under xvfb-run");
        return {};
    }
    // a round trip, then what the last program's windows did is passed over
    free(xcb_get_input_focus_reply(display, xcb_get_input_focus(display), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(display))
        free(event);

    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        state.SkipWithError("the program could not be started");
        return {};
    }
    Start result;
    while (xcb_generic_event_t* event = xcb_wait_for_event(display)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        free(event);
        if (mapped) {
            result.mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    if (settle.count() > 0) {
        std::this_thread::sleep_for(settle);
        result.residentKb = ResidentKb(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The program, or another build of it that TRIANGULATE_STARTUP_PROGRAM names.
const char* Program()
{
    const char* other = std::getenv("TRIANGULATE_STARTUP_PROGRAM");
    return other && *other ? other : TRIANGULATE_PROGRAM;
}

// The program and the hello-world started in turn, which of them first
// alternating; the figures are medians over the iterations, so that a start
// that a busy spell of the machine held up does not move them.
void StartToMapped(benchmark::State& state)
{
    const auto settle = std::chrono::milliseconds(state.range(0));
    const char* const program = Program();
    std::vector<double> programMs, hello, over, programMb, helloMb, overMb, windowMb, overWindowMb;
    bool programFirst = true;
    for (auto _ : state) {
        Start p, h;
        if (programFirst) {
            p = StartOnce(program, settle, state);
            h = StartOnce(TRIANGULATE_HELLO_WORLD, settle, state);
        } else {
            h = StartOnce(TRIANGULATE_HELLO_WORLD, settle, state);
            p = StartOnce(program, settle, state);
        }
        programFirst = !programFirst;
        programMs.push_back(p.mappedMs);
        hello.push_back(h.mappedMs);
        over.push_back(p.mappedMs - h.mappedMs);
        programMb.push_back(p.residentKb / 1024);
        helloMb.push_back(h.residentKb / 1024);
        overMb.push_back((p.residentKb - h.residentKb) / 1024);
        state.SetIterationTime((p.mappedMs + h.mappedMs) / 1000);
        if (settle.count() > 0) {
            // what a window of the same widgets and size holds, which the program cannot do without
            const Start w = StartOnce(TRIANGULATE_WINDOW_WORLD, settle, state);
            windowMb.push_back(w.residentKb / 1024);
            overWindowMb.push_back((p.residentKb - w.residentKb) / 1024);
        }
    }
    state.counters["program_ms"] = Median(programMs);
    state.counters["hello_ms"] = Median(hello);
    state.counters["over_ms"] = Median(over);
    if (settle.count() > 0) {
        state.counters["program_MB"] = Median(programMb);
        state.counters["hello_MB"] = Median(helloMb);
        state.counters["over_MB"] = Median(overMb);
        state.counters["window_MB"] = Median(windowMb);
        state.counters["over_window_MB"] = Median(overWindowMb);
    }
}
// settle 0: only the time to the window mapped; 1000: the memory a second after it
BENCHMARK(StartToMapped)->ArgName("settle_ms")->Arg(0)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartToMapped)->ArgName("settle_ms")->Arg(1000)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithSummary(argc, argv);
}
