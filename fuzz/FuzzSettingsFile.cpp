// Reading the settings file: any bytes, through the engine's reader and every section of the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"
#include "monetization/MonetizationSettings.h"
#include "services/GameLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ad::log::SetConsoleLevel(ad::log::Level::Error);  // the refusals' lines, not the fuzzer's output
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ad::Settings::ParseTimeServer(text);
    // Parsed once, as the start-up does, and read by every section.
    ad::SettingsDocument doc;
    doc.source = "fuzz.json";
    nlohmann::json root;
    if (ad::ParseSettingsObject(text, doc.source, root, true)) doc.root = std::move(root);
    const ad::Settings s = ad::Settings::From(doc);
    // A host that is taken can be asked whole; a port is a port.
    if (!s.timeServerHost.empty() && !ad::Settings::HostProblem(s.timeServerHost).empty()) std::abort();
    if (s.timeServerPort < 1 || s.timeServerPort > 65535) std::abort();
    const ad::MonetizationSettings m = ad::MonetizationSettings::From(doc);
    // No two packs share a product id.
    if (std::set(m.stonePackProductIds.begin(), m.stonePackProductIds.end()).size() !=
        m.stonePackProductIds.size())
        std::abort();
    if (!(m.adSim.loadLatency >= 0 && m.adSim.loadLatency <= 3600)) std::abort();
    (void)ad::GameLinks::From(doc);
    return 0;
}
