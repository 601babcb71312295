/*
 * Passes each step of a talk on to the TalkPnl on the same node, so the story runner works against
 * ITalkScreen alone. The methods get the panel through Pnl() and drop the step when there is none.
 */
#include "ui/talk/TalkScreen.h"

#include "engine/core/Log.h"

namespace ad {

// Looks the panel up on first use and keeps it, so a pnl set beforehand is used as it is. A failed
// search is not remembered: the next step searches and logs again.
TalkPnl* TalkScreen::Pnl() {
    if (!pnl) pnl = GetComponent<TalkPnl>();
    if (!pnl) log::Error("[TalkScreen] no talk panel on " + node()->Path());
    return pnl;
}

void TalkScreen::InitTalk() {
    if (TalkPnl* p = Pnl()) p->InitTalk();
}
void TalkScreen::SetTalk(int talkerID, const std::string& text) {
    if (TalkPnl* p = Pnl()) p->SetTalk(Talk(talkerID, text));
}
void TalkScreen::SetTalker(int talkerID, int pos, bool isVisible) {
    if (TalkPnl* p = Pnl()) p->SetTalker(talkerID, pos, isVisible);
}
void TalkScreen::ChangeTalker(int talkerID, int pos, bool isVisible) {
    if (TalkPnl* p = Pnl()) p->ChangeTalker(talkerID, pos, isVisible);
}
void TalkScreen::ShowItem(int itemID, bool isVisible) {
    if (TalkPnl* p = Pnl()) p->ShowItem(itemID, isVisible);
}
void TalkScreen::SetFlash(bool isVisible) {
    if (TalkPnl* p = Pnl()) p->SetFlash(isVisible);
}
void TalkScreen::SetBlink(int pos) {
    if (TalkPnl* p = Pnl()) p->SetBlink(pos);
}
void TalkScreen::SetCharWhiteout(int pos) {
    if (TalkPnl* p = Pnl()) p->SetCharWhiteout(pos);
}
void TalkScreen::SetCharDisappear(int pos, bool isImmediate) {
    if (TalkPnl* p = Pnl()) p->SetCharDisappear(pos, isImmediate);
}
void TalkScreen::SetWelcome() {
    if (TalkPnl* p = Pnl()) p->SetWelcome();
}
void TalkScreen::SetCredit() {
    if (TalkPnl* p = Pnl()) p->SetCredit();
}
void TalkScreen::SetTitle(const std::string& label, const std::string& title) {
    if (TalkPnl* p = Pnl()) p->SetTitle(label, title);
}
// The cast goes by number, so a mode added or moved in one enumeration must change in the other
// too, or the wrong mode is set without a compile error.
void TalkScreen::SetTalkMode(TalkScreenMode mode, bool withShow) {
    // The two enumerations share their order.
    if (TalkPnl* p = Pnl()) p->SetTalkMode(static_cast<TalkMode>(static_cast<int>(mode)), withShow);
}

}  // namespace ad
