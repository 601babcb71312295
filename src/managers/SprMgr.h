#pragma once
// Sprites by index from the game's sprite lists (masterdata/GameArt.h): arm
// pictures, damage plates, enemy pictures, speaker portraits, talk items, dungeon
// backgrounds, map plates and the shared icon set. Every lookup is range-checked.
//
//   image->SetSprite(SprMgr::Inst()->GetAssetSpr(gfx::icon::kMoney));   // see SetImage
//   SprMgr::Inst()->GetTalkerSpr(99);   // logs "wrong sprite index:99", the empty sprite
#include <string>
#include <vector>

#include "masterdata/GameArt.h"
#include "engine/ui/Widgets.h"
#include "model/Enums.h"
#include "toolkit/NotifView.h"  // SpriteId
#include "toolkit/Singleton.h"

namespace ad {

class SprMgr : public Singleton<SprMgr> {
  public:
    // One list of the art: its id and its length.
    struct SpriteList {
        std::string listName;  // the list's name + " " + its length
        gfx::SpriteListId id = gfx::SpriteListId::Asset;
        int count = 0;
        SpriteList() = default;
        SpriteList(const std::string& name, gfx::SpriteListId list);
    };

    SpriteList armSpr{"armSpr", gfx::SpriteListId::Arm};
    SpriteList dmgBgSpr{"dmgBgSpr", gfx::SpriteListId::DmgBg};
    SpriteList enemySpr{"enemySpr", gfx::SpriteListId::Enemy};
    SpriteList talkerSpr{"talkerSpr", gfx::SpriteListId::Talker};
    SpriteList talkItemSpr{"talkItemSpr", gfx::SpriteListId::TalkItem};
    SpriteList dngnBgSpr{"dngnBgSpr", gfx::SpriteListId::DngnBg};
    SpriteList mapIconSpr{"mapIconSpr", gfx::SpriteListId::MapIcon};
    SpriteList assetSpr{"assetSpr", gfx::SpriteListId::Asset};
    // The fallback of every lookup: draws nothing.
    static constexpr SpriteId emptySpr{gfx::SpriteListId::Asset, -1};

    SpriteId GetArmSpr(int id) const { return tGetSpr(armSpr, id); }
    SpriteId GetDmgBgSpr(int id) const { return tGetSpr(dmgBgSpr, id); }
    SpriteId GetEnemySpr(int id) const { return tGetSpr(enemySpr, id); }
    SpriteId GetTalkerSpr(int id) const { return tGetSpr(talkerSpr, id); }
    SpriteId GetTalkItemSpr(int id) const { return tGetSpr(talkItemSpr, id); }
    SpriteId GetDngnBgSpr(int id) const { return tGetSpr(dngnBgSpr, id); }
    SpriteId GetMapIconSpr(int id) const { return tGetSpr(mapIconSpr, id); }
    SpriteId GetAssetSpr(int id) const { return tGetSpr(assetSpr, id); }

    // The shared icon of an element: 71 + type.
    static int GetElemIconID(ElemType type) { return gfx::icon::kElemFirst + static_cast<int>(type); }
    // Heat, Volt and Cold: their value; otherwise -1.
    static int GetElemBgId(ElemType type) {
        const int t = static_cast<int>(type);
        return t >= 1 && t <= 3 ? t : -1;
    }

    // Entry index of list; out of range: logs "wrong sprite index:" + index, the empty sprite.
    SpriteId tGetSpr(const SpriteList& list, int index) const;

    static bool IsEmpty(SpriteId s) { return s.index < 0; }
    // Shows s on image (the empty sprite draws nothing).
    static void SetImage(ui::Image& image, SpriteId s);
};

}  // namespace ad
