/*
 * Turns a list and an index into a sprite handle, or the empty one when the index is outside the
 * list.
 */
#include "managers/SprMgr.h"

#include "engine/core/Log.h"

namespace ad {

SprMgr::SpriteList::SpriteList(const std::string& name, gfx::SpriteListId list)
    : id(list), count(gfx::SpriteLists::Count(list)) {
    listName = name + " " + std::to_string(count);
}

SpriteId SprMgr::tGetSpr(const SpriteList& list, int index) const {
    // A list of 10 takes 0 to 9; 10 and -1 both fall through to the warning.
    if (index >= 0 && index < list.count) return {list.id, index};
    log::Warn("wrong sprite index:" + std::to_string(index));
    return emptySpr;
}

void SprMgr::SetImage(ui::Image& image, SpriteId s) {
    if (IsEmpty(s)) {
        image.SetEmptySprite();
    } else {
        image.SetSprite(s.list, s.index);
    }
}

}  // namespace ad
