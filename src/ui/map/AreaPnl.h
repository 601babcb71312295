#pragma once
// One area's page of the map: its node buttons at the layout's positions, the lines from
// each node to the one that opens it, and the selection cursor.
//
//   AreaPnl* page = BuildAreaPnl(*container, 1);   // "Area1" with its buttons "m1_0", "m1_1", ...
//   page->InitMapBtns();                           // binds button i to node "m1_<i>" (at load)
//   page->SetCrntMapBtn(*info);  page->MoveCursor();
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "model/MapInfo.h"
#include "ui/map/MapBtn.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class MapMgr;

// The cursor's bob and pulse, restarted whenever the cursor is shown again.
class MapCursorAnim : public Component {
  public:
    Node* arrow = nullptr;
    Node* ring = nullptr;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Tween bob_, pulse_;
};

class AreaPnl : public PnlBase {
  public:
    int areaID = -1;
    std::vector<MapBtn*> mapBtns;  // button i shows node "m" + areaID + "_" + i
    MapBtn* crntMapBtn = nullptr;
    Node* _cursor = nullptr;
    Vec2 cursorOffset{0.0f, 12.0f};
    // The map manager; null: the scene's.
    MapMgr* mapMgr = nullptr;

    // Binds button i to node "m<areaID>_<i>" while there is one; the rest stay unbound.
    void InitMapBtns();
    // Redraws every button (MapBtn.UpdateBtn).
    void UpdateBtns();
    void ShowCursor();
    void HideCursor();
    // Restarts the cursor's animation over crntMapBtn.
    void MoveCursor();
    // Marks the button of info (the last when several match; unchanged when none does).
    void SetCrntMapBtn(const MapInfo& info);

  protected:
    // Each button's click: show the cursor, mark the button, then MapMgr.OnMapSelect.
    void OnStart() override;

  private:
    MapMgr* Mgr() const;
    void OnBtnClick(MapBtn* btn);
};

// Builds page areaID ("Area<areaID>") under parent, filling the page box, with one button
// per layout row of the page (named by its map key) and the lines between them.
AreaPnl* BuildAreaPnl(Node& parent, int areaID);

}  // namespace ad
