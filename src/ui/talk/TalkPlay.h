#pragma once
// Plays one story talk of the story table on the talk screen: the steps the map's story
// runner sends, in the talk's row order.
//
//   PlayTalkFromTable(*talkPnl, 10, static_cast<int>(LangType::en));   // opens in sepia
#include <vector>

#include "masterdata/MasterStoryDB.h"
#include "ui/talk/TalkPnl.h"

namespace ad {

// The rows whose `_index` is talkID, stably sorted by `_order`, queued on pnl with their
// texts in lang; then the title and the look, and the panel opens. A talk without rows
// opens with an empty label and title and closes at once.
void PlayTalkFromTable(TalkPnl& pnl, int talkID, int lang);
// The same over any list of story rows (the table's, or a test's in another order).
void PlayTalkFromRows(TalkPnl& pnl, const std::vector<MasterStoryDBRow>& table, int talkID, int lang);

}  // namespace ad
