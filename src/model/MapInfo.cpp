/*
 * Fills a map node from its map row, then replaces the name and text of stage and story nodes with
 * ones found through val. SetInfo also takes the row's starting status; Restore leaves status
 * alone, so progress survives a rebuild.
 */
#include "model/MapInfo.h"

#include "engine/core/Log.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterMapDB.h"
#include "masterdata/MasterStoryDB.h"
#include "model/Texts.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

void MapInfo::SetInfo(std::string_view mapID) {
    id = std::string(mapID);
    if (const MasterMapDBRow* row = MasterMapDBData::Get(id))
        status = UtilityMgr::StrToEnum<MapStatus>(row->_status);
    Restore();
}

void MapInfo::Restore() {
    const MasterMapDBRow* row = MasterMapDBData::Get(id);
    if (!row) {
        log::Error("id not found : " + id);
        return;
    }
    const int lang = texts::CrntLang();
    index = row->_index;
    mapType = UtilityMgr::StrToEnum<MapType>(row->_type);
    name = row->_name.At(lang);
    des = row->_des.At(lang);
    val = row->_val;
    area = row->_area;
    nextMapIDs = row->_nextMapIDs;
    sprID = row->_sprID;

    if (mapType == MapType::Stage) {
        const MasterDngnDBRow* dngn = MasterDngnDBData::Get(val);
        // Without a dungeon row the node keeps the map row's own name, text and sprite set above.
        if (!dngn) {
            log::Error("stage id not found : " + id);
            return;
        }
        // The index counts from 0 and the shown number from 1, so index 4 reads as stage 5.
        name =
            texts::Fill(texts::GetLang("UI_Stage"), {texts::FormatN0(static_cast<std::int64_t>(index) + 1)});
        des.clear();
        if (!dngn->_boss.empty()) sprID = 31;
    } else if (mapType == MapType::Story) {
        // A val of 12 looks up st_12_0 for the name and st_12_1 for the text. Both must exist
        // before either field is replaced.
        const MasterStoryDBRow* label = MasterStoryDBData::Get("st_" + val + "_0");
        const MasterStoryDBRow* title = MasterStoryDBData::Get("st_" + val + "_1");
        if (!label || !title) {
            log::Error("Area " + val + " のストーリーのLabelとTitleが取得できません");
            return;
        }
        name = label->_talk.At(lang);
        des = title->_talk.At(lang);
    }
}

}  // namespace ad
