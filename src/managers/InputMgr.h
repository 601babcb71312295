#pragma once
// A manager of the main scene that holds nothing and does nothing.
#include "toolkit/Singleton.h"

namespace ad {

class InputMgr : public Singleton<InputMgr> {};

}  // namespace ad
