#include "services/TextLookup.h"

namespace ad {

LangType ChosenLang() {
    // A manager of no scene makes the choice exactly as the scene's one will.
    LangMgr chooser;
    chooser.CheckDeviceLang();
    return chooser.crntLang;
}

std::string InterfaceText(std::string_view key) {
    return LangText(key, ChosenLang(), true);
}

}  // namespace ad
