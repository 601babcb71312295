#pragma once
// `autodelve --demo battle`: the main scene of a new game in which every fight shows
// conditions on both sides, with the whole map open and the footer's tabs unlocked, for
// scripts and screenshots of the town, the map, the battle, the result, the three talk
// looks and the footer's screens. Everything else plays
// as in the game: the opening story, the welcome dialog, a stage entered from the map, a
// battler's skill fired by a tap on its slot (the cut-in), the result and the story nodes.
//
// Conditions shown in each fight: on the party Slow building up, Might, Solid and Regen
// in effect; on the enemy Blind building up, Bleed, Poison and DefDown in effect.
#include "engine/core/Scene.h"

namespace ad {

// Builds the managers, the services and the town shell as the game does ("Main/Canvas/..."),
// plus "Main/BattleDemo", which opens the map and the footer when the scene starts and keeps
// the fights' conditions on.
void BuildBattleDemo(Scene& scene);

// `autodelve --demo task`: the same main scene for scripts of the task layers, with the whole
// map open, the first layer's arm returns playable (its second arm's low grade is given) and
// every fight won: the party takes no damage and each foe falls half a second after it
// shows, so a layer is won in a few seconds whatever its risks. "Main/TaskDemo".
void BuildTaskDemo(Scene& scene);

}  // namespace ad
