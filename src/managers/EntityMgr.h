#pragma once
// Short-lived things on screen: pooled effects, world-space and screen popups and
// notifications, and the conversions between world positions and the interface canvas.
//
//   EntityMgr* em = EntityMgr::Inst();
//   em->CreateFx(0, hitPos, {4, 4, 1});            // effect 0 where hitPos shows on the canvas
//   em->CreatePopupWorldToCanvas(popupInfo);       // a damage number over its world position
//   em->CreateInfoNotif("Shard found", "");        // a notice with the info icon
//
// World positions are seen through mainCam; the canvas is the interface canvas node. The
// containers, templates and camera are set in the scene; containers left unset are made
// under the manager's own node. Saves nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "managers/RunPorts.h"
#include "toolkit/NotifView.h"
#include "toolkit/Pool.h"
#include "toolkit/PopupInfo.h"
#include "toolkit/PopupView.h"
#include "toolkit/Singleton.h"
#include "toolkit/UiKit.h"

namespace ad {

// The camera through which world positions are seen (scene units, y up).
struct MainCam {
    Vec2 position{0.0f, 0.0f};  // the world point at the screen's centre
    float zoom = 1.0f;          // screen units per world unit
    Vec2 screenSize{0.0f, 0.0f};

    Vec3 WorldToScreenPoint(Vec3 world) const {
        return {(world.x - position.x) * zoom + screenSize.x * 0.5f,
                (world.y - position.y) * zoom + screenSize.y * 0.5f, 0.0f};
    }
    Vec3 ScreenToWorldPoint(Vec3 screen) const {
        const float z = zoom != 0.0f ? zoom : 1.0f;
        return {(screen.x - screenSize.x * 0.5f) / z + position.x,
                (screen.y - screenSize.y * 0.5f) / z + position.y, screen.z};
    }
};

class EntityMgr : public Singleton<EntityMgr> {
  public:
    NodeRef canvas;  // target space of WorldToScreenUI; none: the screen itself
    MainCam mainCam;
    NodeRef popupsScreenContainer;
    NodeRef fxContainer;
    NodeRef notifContainer;
    NodeRef hpBarContainer;  // not used by any operation
    // One template per effect kind; the index is the effect's number. Each template's
    // root carries an FxObj.
    std::vector<Prefab> fxTemplates;
    Prefab popupViewTemplate = PopupView::Template();
    Prefab popupViewScreenTemplate = PopupViewScreen::Template();
    Prefab notifViewTemplate = NotifView::Template();

    std::vector<Pool<FxObj>> fxPool;
    std::optional<Pool<PopupView>> popupPool;
    std::optional<Pool<PopupViewScreen>> popupScreenPool;
    std::optional<Pool<NotifView>> notifPool;

    // Builds the pools (nothing is made ahead). Runs when the scene object starts, or at
    // the first request before that.
    void InitCommonPool();

    // Effect index at the canvas point of world, scaled; an index outside the templates
    // does nothing.
    FxObj* CreateFx(int index, Vec3 world, Vec3 scale);
    // Effect index at the canvas point of pos, at scale (the battle's hits).
    void CreateFx(int fxIndex, Vec3 pos, float scale);
    // A screen popup at the canvas point of info.pos, moved by info.offset.
    void CreatePopupWorldToCanvas(const PopupInfo& info);
    // A sideways drift in [-2, 2] for stacked popups, from the manager's own generator.
    float PopupDrift();
    // A notice; older ones still showing step one place down.
    NotifView* CreateNotif(SpriteId spr, const std::string& notif, const std::string& num);
    // CreateNotif with the info icon (21) of the shared icons.
    NotifView* CreateInfoNotif(const std::string& notif, const std::string& num);
    // The run's notices: the info icon (the run names no item icon).
    void CreateNotif(const std::string& text);
    void CreateInfoNotif(const std::string& text);

    // The point of the canvas (its local space) that shows world, z = 0.
    Vec3 WorldToScreenUI(Vec3 world) const;
    // The screen point of world through mainCam, z = 0.
    Vec3 WorldToScreenUIForOverlayCam(Vec3 world) const;
    // The world point under the centre of an interface node.
    Vec3 ScreenUIToWorld(const Node& rect) const;
    Vec3 MouseToWorld(Vec3 screen) const;

    // Effect type at a local position as given (no conversion, no range check: a caller
    // error logs and gives none), returned to its pool at its end.
    FxObj* CreateVfx(int type, Vec3 pos);
    FxObj* CreateVfx(int type, Vec3 pos, Vec3 scale);
    // A world popup at position + offset (world), frontmost.
    PopupView* CreatePopupToWorld(Vec3 position, const PopupInfo& info);
    // A screen popup at (position + offset) in world space, frontmost.
    PopupViewScreen* CreatePopupToCanvas(Vec3 position, const PopupInfo& info);
    void PushAllPopups();
    // Destroys every child of fxContainer; the effect and world-popup pools start afresh.
    void DestroyAllFx();

    static Node* tInstantiateTemplate(const std::string& name, const Prefab& templ, Node& parent,
                                      Vec3 position);
    static Node* tInstantiateTemplate(const std::string& name, const Prefab& templ, Node& parent);
    static void tDestroyEntityList(std::vector<NodeRef>& list);
    static void tDestroyObjFromList(std::vector<NodeRef>& list, const Node* obj);

  protected:
    void Start() override;

  private:
    Node* Container(NodeRef& ref, const char* name);
    // A pool per template; fresh: the old pools are dropped, else only missing ones are made.
    void BuildFxPools(bool fresh);
    // The local anchored position in parent that lies on screen point p.
    static Vec2 ScreenToLocal(const Node* parent, Vec3 p);
    bool poolsBuilt_ = false;
    Random drift_{0x5EED};
};

// The run's and the battle's effects port (RunPorts.h) over the scene's effects manager: a
// scene object that the scene builder adds next to the managers.
class EntityRunEffects : public Component, public IRunEffects {
  public:
    void CreatePopupWorldToCanvas(const PopupInfo& popup) override;
    void CreateFx(int fxIndex, Vec3 pos, float scale) override;
    float PopupDrift() override;
    void CreateNotif(const std::string& text) override;
    void CreateInfoNotif(const std::string& text) override;
};

}  // namespace ad
