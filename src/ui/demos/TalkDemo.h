#pragma once
// `autodelve --demo talk N`: story talk N played over a plain background, for scripts and
// screenshots. The welcome dialog and the credits are written to the log.
#include "engine/core/Scene.h"

namespace ad {

// Builds the demo scene: "Canvas/Bg" and the talk screen "Canvas/TalkPnl", which opens
// with talk N (in the language LangMgr picks) when the scene starts.
void BuildTalkDemo(Scene& scene, int talk);

}  // namespace ad
