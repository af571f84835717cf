// One keystroke's recalculation in WebAssembly, the very keystroke of korvane-bench's FullChain,
// timed inside the module so that node and the browser are measured alike.
#include "keystroke.h"

#include <emscripten/emscripten.h>

#include <chrono>

using namespace korvane;

namespace {

volatile std::size_t sink;  // keeps each total text alive, as DoNotOptimize does natively

}  // namespace

// Nanoseconds per keystroke over count keystrokes, after a warm-up.
extern "C" EMSCRIPTEN_KEEPALIVE double keystrokeNanoseconds(int count)
{
    static Estimate e = typing::sampleHouse();
    RoomRow row;
    row.ticked = true;
    row.widthText = "3.6";
    row.lengthText.reserve(8);
    const char *lengths[] = {"4.5", "4.6"};
    for (int i = 0; i < 1000; ++i)
        typing::keystroke(e, row, lengths[i & 1]);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        typing::keystroke(e, row, lengths[i & 1]);
        sink = e.valx()->size();
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}
