#pragma once
// Sprites by index from the lists set on the scene object.
//
// Saves nothing and takes no part in start-up. The sprite lists and their lookups are added
// here with the effects and sprites.
#include "toolkit/Singleton.h"

namespace ad {

class SprMgr : public Singleton<SprMgr> {};

}  // namespace ad
