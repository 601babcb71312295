/*
 * Shows effects, popups and notices from object pools and converts points between the game world
 * and the interface. A create call takes an object from its pool, places and fills it, and
 * installs a callback that pushes it back when it finishes. Those callbacks look up the manager
 * and the pool again when they fire, since either may have been replaced by then. Pools are built
 * at Start, or by a create call that comes earlier. EntityRunEffects forwards to the current
 * manager, and the template helpers work without the pools.
 */
#include "managers/EntityMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "masterdata/GameArt.h"
#include "managers/SprMgr.h"

namespace ad {

namespace {

// The camera with its screen size taken from the scene when it has none of its own.
MainCam Resolved(const MainCam& cam) {
    MainCam c = cam;
    // A size missing on either axis takes both from the scene. The change is made to a copy, so
    // the stored camera stays unset and follows a later change of scene size.
    if (c.screenSize.x <= 0.0f || c.screenSize.y <= 0.0f) {
        if (Scene* s = Scene::Current()) c.screenSize = s->rootRect().size();
    }
    return c;
}

}  // namespace

void EntityMgr::Start() {
    InitCommonPool();
}

// Returns the node behind ref, or makes a full-size child and stores it in ref so that the next
// call finds it.
Node* EntityMgr::Container(NodeRef& ref, const char* name) {
    if (Node* n = ref.get()) return n;
    Node* made = node()->CreateChild(name);
    made->rect().StretchToParent();
    ref = made;
    return made;
}

// Builds every pool anew. The create methods test poolsBuilt_ before they touch a pool, so it may
// be true only once all of them exist.
void EntityMgr::InitCommonPool() {
    poolsBuilt_ = true;
    BuildFxPools(true);
    popupPool.emplace(Container(fxContainer, "fxContainer"), popupViewTemplate, 0);
    popupScreenPool.emplace(Container(popupsScreenContainer, "popupsScreenContainer"),
                            popupViewScreenTemplate, 0);
    notifPool.emplace(Container(notifContainer, "notifContainer"), notifViewTemplate, 0);
}

// Keeps fxPool in step with fxTemplates, index for index. With 3 pools and 5 templates only
// indices 3 and 4 are added and the existing pools stay; fresh, or fewer templates than pools,
// starts over from none.
void EntityMgr::BuildFxPools(bool fresh) {
    Node* parent = Container(fxContainer, "fxContainer");
    if (fresh || fxPool.size() > fxTemplates.size()) fxPool.clear();
    for (std::size_t i = fxPool.size(); i < fxTemplates.size(); ++i)
        fxPool.emplace_back(parent, fxTemplates[i], 0);
}

// --- conversions -------------------------------------------------------------------------

Vec2 EntityMgr::ScreenToLocal(const Node* parent, Vec3 p) {
    // Subtracts the parent's pivot and divides by its scale: pivot (640, 360), scale 2 and point
    // (840, 460) give (100, 50). Without a parent the scene's centre is the origin. A zero scale
    // is taken as 1 to avoid dividing by zero.
    Vec2 pivot;
    Vec2 scale{1.0f, 1.0f};
    if (parent) {
        const RectFrame f = parent->frame();
        pivot = f.pivot;
        scale = f.scale;
    } else if (Scene* s = Scene::Current()) {
        pivot = s->rootRect().center();
    }
    const float sx = scale.x != 0.0f ? scale.x : 1.0f;
    const float sy = scale.y != 0.0f ? scale.y : 1.0f;
    return {(p.x - pivot.x) / sx, (p.y - pivot.y) / sy};
}

Vec3 EntityMgr::WorldToScreenUIForOverlayCam(Vec3 world) const {
    return Resolved(mainCam).WorldToScreenPoint(world);
}

Vec3 EntityMgr::WorldToScreenUI(Vec3 world) const {
    // Camera first, then canvas: the result is relative to the canvas, whereas
    // WorldToScreenUIForOverlayCam stops at screen coordinates.
    const Vec2 local = ScreenToLocal(canvas.get(), WorldToScreenUIForOverlayCam(world));
    return {local.x, local.y, 0.0f};
}

Vec3 EntityMgr::ScreenUIToWorld(const Node& rect) const {
    const Vec2 p = rect.frame().rect.center();
    return Resolved(mainCam).ScreenToWorldPoint({p.x, p.y, 0.0f});
}

Vec3 EntityMgr::MouseToWorld(Vec3 screen) const {
    return Resolved(mainCam).ScreenToWorldPoint(screen);
}

// --- effects --------------------------------------------------------------------------------

FxObj* EntityMgr::CreateFx(int index, Vec3 world, Vec3 scale) {
    if (index < 0 || index >= static_cast<int>(fxTemplates.size())) return nullptr;
    if (!poolsBuilt_) InitCommonPool();
    if (fxPool.size() != fxTemplates.size()) BuildFxPools(false);  // templates set after the start
    FxObj* fx = fxPool[static_cast<std::size_t>(index)].Get();
    if (!fx) return nullptr;
    fx->node()->rect().localScale = {1.0f, 1.0f};
    fx->node()->rect().localScale = {scale.x, scale.y};
    const Vec3 p = WorldToScreenUI(world);
    fx->node()->SetLocalPosition({p.x, p.y});
    fx->SetFx();
    // Captures the index and not the pool, because BuildFxPools may rebuild the vector while the
    // effect plays. The size test covers a vector that has become shorter.
    fx->OnFxEnd = [index](FxObj* self) {
        EntityMgr* em = EntityMgr::Inst();
        if (em && index < static_cast<int>(em->fxPool.size()))
            em->fxPool[static_cast<std::size_t>(index)].PushToPool(self);
    };
    return fx;
}

FxObj* EntityMgr::CreateVfx(int type, Vec3 pos) {
    if (!poolsBuilt_) InitCommonPool();
    // Tested after the pools are built, since an unbuilt fxPool is empty and would reject every
    // type. pos is used as a local position, without the camera conversion that CreateFx makes.
    if (type < 0 || type >= static_cast<int>(fxPool.size())) {
        log::Error("CreateVfx: no effect " + std::to_string(type));
        return nullptr;
    }
    FxObj* fx = fxPool[static_cast<std::size_t>(type)].Get();
    if (!fx) return nullptr;
    fx->node()->SetLocalPosition({pos.x, pos.y});
    fx->SetFx();
    fx->OnFxEnd = [type](FxObj* self) {
        EntityMgr* em = EntityMgr::Inst();
        if (em && type < static_cast<int>(em->fxPool.size()))
            em->fxPool[static_cast<std::size_t>(type)].PushToPool(self);
    };
    return fx;
}

FxObj* EntityMgr::CreateVfx(int type, Vec3 pos, Vec3 scale) {
    FxObj* fx = CreateVfx(type, pos);
    // Interface nodes do not rotate; the scale is what applies.
    if (fx) fx->node()->rect().localScale = {scale.x, scale.y};
    return fx;
}

// World popups live in fxContainer as well, so popupPool is replaced along with the effect pools.
// Screen popups and notices have containers of their own; their pools are kept and only made if
// there is none yet.
void EntityMgr::DestroyAllFx() {
    if (Node* fx = fxContainer.get())
        for (const auto& child : fx->children()) Destroy(child.get());
    // The pools held some of those objects: new pools never hand them out again.
    BuildFxPools(true);
    popupPool.emplace(Container(fxContainer, "fxContainer"), popupViewTemplate, 0);
    poolsBuilt_ = true;
    if (!popupScreenPool)
        popupScreenPool.emplace(Container(popupsScreenContainer, "popupsScreenContainer"),
                                popupViewScreenTemplate, 0);
    if (!notifPool) notifPool.emplace(Container(notifContainer, "notifContainer"), notifViewTemplate, 0);
}

// --- popups ---------------------------------------------------------------------------------

void EntityMgr::CreateFx(int fxIndex, Vec3 pos, float scale) {
    CreateFx(fxIndex, pos, Vec3{scale, scale, 1.0f});
}

float EntityMgr::PopupDrift() {
    return drift_.Range(-2.0f, 2.0f);
}

void EntityMgr::CreatePopupWorldToCanvas(const PopupInfo& info) {
    if (!poolsBuilt_) InitCommonPool();
    const Vec3 p = WorldToScreenUI(info.pos);
    PopupViewScreen* v = popupScreenPool->Get();
    if (!v) return;
    v->onAutoDestroy = [](PopupViewScreen* self) {
        if (EntityMgr* em = EntityMgr::Inst(); em && em->popupScreenPool)
            em->popupScreenPool->PushToPool(self);
    };
    // The offset is added after the conversion, in canvas units. CreatePopupToWorld and
    // CreatePopupToCanvas add it before, in world units, so there the shift on screen depends on
    // the camera.
    v->node()->rect().anchoredPosition = {p.x + info.offset.x, p.y + info.offset.y};
    v->SetPopup(info);
    v->node()->rect().localScale = {1.0f, 1.0f};
    v->node()->SetAsLastSibling();
}

PopupView* EntityMgr::CreatePopupToWorld(Vec3 position, const PopupInfo& info) {
    if (!poolsBuilt_) InitCommonPool();
    PopupView* v = popupPool->Get();
    if (!v) return nullptr;
    const Vec3 world = position + info.offset;
    const Vec2 local = ScreenToLocal(v->node()->parent(), WorldToScreenUIForOverlayCam(world));
    v->node()->SetLocalPosition(local);
    v->node()->rect().localScale = {1.0f, 1.0f};
    v->node()->SetAsLastSibling();
    v->onAutoDestroy = [](PopupView* self) {
        if (EntityMgr* em = EntityMgr::Inst(); em && em->popupPool) em->popupPool->PushToPool(self);
    };
    v->SetPopup(info);
    return v;
}

PopupViewScreen* EntityMgr::CreatePopupToCanvas(Vec3 position, const PopupInfo& info) {
    if (!poolsBuilt_) InitCommonPool();
    PopupViewScreen* v = popupScreenPool->Get();
    if (!v) return nullptr;
    // position.z and offset.z are ignored; the point is put at depth 0 before the camera converts
    // it.
    const Vec3 world{position.x + info.offset.x, position.y + info.offset.y, 0.0f};
    v->node()->SetLocalPosition(ScreenToLocal(v->node()->parent(), WorldToScreenUIForOverlayCam(world)));
    v->onAutoDestroy = [](PopupViewScreen* self) {
        if (EntityMgr* em = EntityMgr::Inst(); em && em->popupScreenPool)
            em->popupScreenPool->PushToPool(self);
    };
    v->SetPopup(info);
    v->node()->rect().localScale = {1.0f, 1.0f};
    v->node()->SetAsLastSibling();
    return v;
}

void EntityMgr::PushAllPopups() {
    // Returns the world popups only; those of popupScreenPool stay up.
    if (popupPool) popupPool->PushAll();
}

// --- notices --------------------------------------------------------------------------------

NotifView* EntityMgr::CreateNotif(SpriteId spr, const std::string& notif, const std::string& num) {
    if (!poolsBuilt_) InitCommonPool();
    // The notices already there move before Get takes the new one, so the new one keeps the
    // origin. References that no longer resolve are skipped.
    for (const Ref<NotifView>& r : notifPool->allObjects())
        if (NotifView* n = r.get()) n->MovePos();
    NotifView* v = notifPool->Get();
    if (!v) return nullptr;
    v->node()->rect().anchoredPosition = {0.0f, 0.0f};
    v->onEnd = [](NotifView* self) {
        if (EntityMgr* em = EntityMgr::Inst(); em && em->notifPool) em->notifPool->PushToPool(self);
    };
    v->SetView(spr, notif, num);
    v->node()->rect().anchoredPosition = {0.0f, 0.0f};
    return v;
}

NotifView* EntityMgr::CreateInfoNotif(const std::string& notif, const std::string& num) {
    const SprMgr* spr = SprMgr::Inst();
    // Without a SprMgr the id is put together from the same list and index, so the notice still
    // gets its icon id.
    const SpriteId icon = spr ? spr->GetAssetSpr(gfx::icon::kInfoNotif)
                              : SpriteId{gfx::SpriteListId::Asset, gfx::icon::kInfoNotif};
    return CreateNotif(icon, notif, num);
}

void EntityMgr::CreateNotif(const std::string& text) {
    CreateInfoNotif(text, "");
}

void EntityMgr::CreateInfoNotif(const std::string& text) {
    CreateInfoNotif(text, "");
}

// --- the run's port -----------------------------------------------------------------------

void EntityRunEffects::CreatePopupWorldToCanvas(const PopupInfo& popup) {
    if (EntityMgr* em = EntityMgr::Inst()) em->CreatePopupWorldToCanvas(popup);
}

void EntityRunEffects::CreateFx(int fxIndex, Vec3 pos, float scale) {
    if (EntityMgr* em = EntityMgr::Inst()) em->CreateFx(fxIndex, pos, scale);
}

float EntityRunEffects::PopupDrift() {
    EntityMgr* em = EntityMgr::Inst();
    // With no manager the drift is 0, and the other calls of this port do nothing.
    return em ? em->PopupDrift() : 0.0f;
}

void EntityRunEffects::CreateNotif(const std::string& text) {
    if (EntityMgr* em = EntityMgr::Inst()) em->CreateNotif(text);
}

void EntityRunEffects::CreateInfoNotif(const std::string& text) {
    if (EntityMgr* em = EntityMgr::Inst()) em->CreateInfoNotif(text);
}

// --- templates ------------------------------------------------------------------------------

Node* EntityMgr::tInstantiateTemplate(const std::string& name, const Prefab& templ, Node& parent,
                                      Vec3 position) {
    Node* n = tInstantiateTemplate(name, templ, parent);
    if (n) n->SetLocalPosition({position.x, position.y});
    return n;
}

Node* EntityMgr::tInstantiateTemplate(const std::string& name, const Prefab& templ, Node& parent) {
    Node* n = Instantiate(templ, parent);
    if (n) n->SetName(name);
    return n;
}

void EntityMgr::tDestroyEntityList(std::vector<NodeRef>& list) {
    if (list.empty()) return;
    // Entries whose node is already gone are skipped, and the list is emptied either way.
    for (NodeRef& r : list)
        if (Node* n = r.get()) Destroy(n);
    list.clear();
}

void EntityMgr::tDestroyObjFromList(std::vector<NodeRef>& list, const Node* obj) {
    if (list.empty()) return;
    for (NodeRef& r : list)
        if (Node* n = r.get(); n && n == obj) Destroy(n);
    // Erases one entry, the first that matches. With a null obj nothing is destroyed above, but
    // the first entry that resolves to null is erased here.
    auto it = std::find_if(list.begin(), list.end(), [obj](const NodeRef& r) { return r.get() == obj; });
    if (it != list.end()) list.erase(it);
}

}  // namespace ad
