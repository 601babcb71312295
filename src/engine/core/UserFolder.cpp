/*
 * Builds a per-user folder path from environment variables alone: a relative XDG value is passed
 * over in favour of HOME, and nothing is created on disk.
 */
#include "engine/core/UserFolder.h"

#include <cstdlib>

namespace ad {

std::string UserFolder(const char* xdgVar, const char* homeSub) {
    const char* xdg = std::getenv(xdgVar);
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/autodelve";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/" + homeSub + "/autodelve";
    return {};
}

}  // namespace ad
