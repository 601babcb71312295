/*
 * Turns the rows of one talk into queued panel steps and then opens the panel. Rows that describe
 * the whole talk (label, title, look) are not queued but collected, so they work from any place in
 * the order and the last text of a kind wins. Rows of an unknown type are skipped.
 */
#include "ui/talk/TalkPlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "masterdata/MasterStoryDB.h"

namespace ad {

void PlayTalkFromTable(TalkPnl& pnl, int talkID, int lang) {
    PlayTalkFromRows(pnl, MasterStoryDBData::allData().rows(), talkID, lang);
}

void PlayTalkFromRows(TalkPnl& pnl, const std::vector<MasterStoryDBRow>& table, int talkID, int lang) {
    // Pointers into table, which must stay unchanged during the call.
    std::vector<const MasterStoryDBRow*> rows;
    for (const MasterStoryDBRow& row : table) {
        if (row._index == talkID) rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const MasterStoryDBRow* a, const MasterStoryDBRow* b) {
        return a->_order < b->_order;
    });

    // Set before queueing, because speaker names are looked up in this language as the steps are
    // queued.
    pnl.textLang = lang;
    pnl.InitTalk();
    std::string label, title;
    bool cinema = false, sepia = false;
    for (const MasterStoryDBRow* row : rows) {
        const std::string& type = row->_type;
        // Any value other than 1 counts as false.
        const bool flag = row->_isVisible == 1;
        if (type == "Talk") {
            pnl.SetTalk(Talk(row->_talkerID, row->_talk.At(lang)));
        } else if (type == "Set") {
            pnl.SetTalker(row->_talkerID, row->_pos, flag);
        } else if (type == "Change") {
            pnl.ChangeTalker(row->_talkerID, row->_pos, flag);
        } else if (type == "Item") {
            log::Info("Item called.");
            // For an item row the talker column carries the item's ID.
            pnl.ShowItem(row->_talkerID, flag);
        } else if (type == "Flash") {
            pnl.SetFlash(flag);
        } else if (type == "Blink") {
            pnl.SetBlink(row->_pos);
        } else if (type == "Whiteout") {
            pnl.SetCharWhiteout(row->_pos);
        } else if (type == "Disappear") {
            // Here the flag means "do not wait for the particles".
            pnl.SetCharDisappear(row->_pos, flag);
        } else if (type == "Welcome") {
            pnl.SetWelcome();
        } else if (type == "Credit") {
            pnl.SetCredit();
        } else if (type == "Label") {
            label = row->_talk.At(lang);
        } else if (type == "Title") {
            title = row->_talk.At(lang);
        } else if (type == "Cinema") {
            cinema = true;
        } else if (type == "Sepia") {
            sepia = true;
        }
    }
    // Opening comes last, since showing the panel plays the first step at once. Cinema wins if a
    // talk has both looks.
    pnl.SetTitle(label, title);
    pnl.SetTalkMode(cinema ? TalkMode::Cinematic : sepia ? TalkMode::Sepia : TalkMode::Normal, true);
}

}  // namespace ad
