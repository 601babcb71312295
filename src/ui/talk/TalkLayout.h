#pragma once
// The talk screen laid out for the 540x960 portrait canvas. Every view the panel keeps a
// field for is a node of that name under "TalkPnl" (lists by position: "Char0", "Char1"):
//
//   TalkPnl/nextBtn                      the whole-screen tap area (topmost)
//   TalkPnl/_trn/darkBg                  the dimmed background
//   TalkPnl/_trn/_normal/Char0/charImgs  portrait 0 (left); charCyberFxImg beside it
//   TalkPnl/_trn/_normal/talkBg/nameBg/nameTMP, TalkPnl/_trn/_normal/talkBg/talkTMP
//   TalkPnl/_trn/_cinema/cinemaTalkTMP
//   TalkPnl/_trn/_item/_bg/itemImg, TalkPnl/_trn/_particle, TalkPnl/_trn/_flash
//   TalkPnl/_trn/_titleTopCg/topTalkLabelTMP, .../topTalkTitleTMP   the top bar
//   TalkPnl/_trn/_title/talkLabelTMP, .../talkTitleTMP               the title card
//
// The panel is made hidden; SetTalkMode(mode, true) opens it. The node also carries the
// TalkScreen that the map's story runner sends its steps to.
#include "engine/core/Node.h"
#include "ui/talk/TalkPnl.h"

namespace ad {

// Builds the panel under parent (the canvas) and returns it.
TalkPnl* BuildTalkPnl(Node& parent);

}  // namespace ad
