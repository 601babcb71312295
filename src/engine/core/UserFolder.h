#pragma once
// The game's folders in the user's home, as the XDG base directories name them.
#include <string>

namespace ad {

// "$VAR/autodelve" when the variable holds an absolute path, else "$HOME/<homeSub>/autodelve";
// empty when neither is set. UserFolder("XDG_STATE_HOME", ".local/state").
std::string UserFolder(const char* xdgVar, const char* homeSub);

}  // namespace ad
