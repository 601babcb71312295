/*
 * Builds the managers' node tree: a root, and under it a child node per manager that carries that
 * manager as its component. The order of the Add calls is the order of creation and so of the
 * starts, so a new manager's place in the list decides what has started before it.
 */
#include "managers/MainScene.h"

#include "managers/BattleMgr.h"
#include "managers/DataMgr.h"
#include "managers/DebugMgr.h"
#include "managers/DngnMgr.h"
#include "managers/EntityMgr.h"
#include "managers/GameMgr.h"
#include "managers/InputMgr.h"
#include "managers/InvMgr.h"
#include "managers/MapMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SaveMgr.h"
#include "managers/SprMgr.h"

namespace ad {

namespace {

// T alone picks the component; name is just the node's label, so nothing ties the two together.
template <class T>
void Add(Node* root, const char* name) {
    root->CreateChild(name)->AddComponent<T>();
}

}  // namespace

Node* CreateGameManagers(Scene& scene) {
    Node* root = scene.CreateNode("Managers");
    Add<GameMgr>(root, "GameMgr");
    Add<SaveMgr>(root, "SaveMgr");
    Add<DataMgr>(root, "DataMgr");
    Add<DebugMgr>(root, "DebugMgr");
    Add<InputMgr>(root, "InputMgr");
    Add<DngnMgr>(root, "DngnMgr");
    Add<BattleMgr>(root, "BattleMgr");
    Add<PlayerMgr>(root, "PlayerMgr");
    Add<InvMgr>(root, "InvMgr");
    Add<MapMgr>(root, "MapMgr");
    Add<EntityMgr>(root, "EntityMgr");
    Add<SprMgr>(root, "SprMgr");
    return root;
}

}  // namespace ad
