#include "managers/PlayerMgr.h"

namespace ad {

void PlayerMgr::OnLoad() {
    _player.SetPlayer(loadedPlayerLv);
    // Every shard set exists from construction (ten empty ids) or from the save.
}

int PlayerMgr::PlayerLv() const {
    return _player.status.crntLv > 0 ? _player.status.crntLv : loadedPlayerLv;
}

}  // namespace ad
