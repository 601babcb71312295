#pragma once
// Pooled effects, popups and notifications, and world-to-canvas conversions.
//
// Saves nothing and takes no part in start-up. Its pools and operations are added here with
// the effects and popups.
#include "toolkit/Singleton.h"

namespace ad {

class EntityMgr : public Singleton<EntityMgr> {};

}  // namespace ad
