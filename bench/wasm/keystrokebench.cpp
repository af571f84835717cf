// One keystroke's recalculation in WebAssembly, the very keystroke of korvane-bench's FullChain,
// timed inside the module so that node and the browser are measured alike.
#include "keystroke.h"

#include <emscripten/emscripten.h>

#include <chrono>

using namespace korvane;

namespace {

volatile std::size_t sink;  // keeps each total text alive, as DoNotOptimize does natively

}  // namespace

// count keystrokes, the main bedroom's length 4.5 and 4.6 in turn (bench/wasm/callgrind.mjs
// counts their instructions).
extern "C" EMSCRIPTEN_KEEPALIVE void keystrokes(int count)
{
    static Estimate e = typing::sampleHouse();
    static RoomRow row = [] {
        RoomRow r;
        r.ticked = true;
        r.widthText = "3.6";
        r.lengthText.reserve(8);
        return r;
    }();
    const char *lengths[] = {"4.5", "4.6"};
    for (int i = 0; i < count; ++i) {
        typing::keystroke(e, row, lengths[i & 1]);
        sink = e.valx()->size();
    }
}

// Nanoseconds per keystroke over count keystrokes, after a warm-up.
extern "C" EMSCRIPTEN_KEEPALIVE double keystrokeNanoseconds(int count)
{
    keystrokes(1000);
    const auto start = std::chrono::steady_clock::now();
    keystrokes(count);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}
