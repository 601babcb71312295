// Parsing play-script lines: any bytes, line by line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ui/PlayScript.h"

// Each line that ParsePlayLine takes, which it shows by returning an empty text, must keep the
// limits below. A broken limit aborts, so the fuzzer records the input as a crash; refused lines
// are passed over unchecked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ad::ui::PlayLine l;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // With "a\nb", end is 1 and two characters go, leaving "b"; then end is npos and all the
        // rest goes, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!ad::ui::ParsePlayLine(line, l).empty()) continue;
        // What is taken is within its range: no NaN or infinity reaches the game.
        if (!std::isfinite(l.number)) std::abort();
        if (l.cmd == "wait" && !(l.number >= 0 && l.number <= 86400)) std::abort();
        if (l.cmd == "scroll" && !(l.number >= -1000 && l.number <= 1000)) std::abort();
        if (l.cmd == "frames" && (l.number < 0 || l.number > 10000000 || l.number != std::floor(l.number)))
            std::abort();
        const bool needsPath = l.cmd == "click" || l.cmd == "scroll" || l.cmd == "expect-text" ||
                               l.cmd == "expect-active" || l.cmd == "expect-inactive";
        // An empty path is let through only when the line has a quote in it.
        if (needsPath && l.path.empty() && line.find('"') == std::string_view::npos) std::abort();
    }
    return 0;
}
