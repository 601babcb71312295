#pragma once
// The world map screen: one page per area (AreaPnl) with the area's node buttons, a header
// with the area's number and name and the selected node's name and description, arrows to
// page between areas, the enter and access buttons and a back button. The screen keeps no
// game state: the selection and the areas live in MapMgr, which drives it through IMapPnl.
//
//   MapPnl* map = BuildMapPnl(*canvas);       // laid out for the 540x960 canvas, hidden
//   MapMgr::Inst()->mapPnl = map;
//   MapMgr::Inst()->OnLoad();                  // binds the buttons, shows unlockedArea
//   map->SetMap([] { ShowTownMapBtn(); });     // opens the screen
//
// Node paths (every view the panel keeps a field for is a node of that name):
//   MapPnl/_bg, MapPnl/_hud
//   MapPnl/areaContainer/Area<n>/<map key>        node buttons ("MapPnl/areaContainer/Area1/m1_0")
//     .../<map key>/{bgImg,iconImg,numTMP,_flash}, Area<n>/_lines/<map key>, Area<n>/_cursor
//   MapPnl/_hud/Header/{_LBtn,_RBtn,areaNumTMP,areaNameTMP}
//   MapPnl/_hud/InfoBox/{nameTMP,desTMP}
//   MapPnl/_hud/Footer/{enterBtn,accessBtn,backBtn,backBtn/backTMP}
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "managers/MapPorts.h"
#include "ui/map/AreaPnl.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class MapMgr;

class MapPnl : public PnlBase, public IMapPnl {
  public:
    static constexpr float TEXT_SPD = 50.0f;  // characters per second
    static constexpr float kOpenScaleY = 0.6f;
    static constexpr float kOpenTime = 0.16f;
    static constexpr int kPageCount = 27;  // page 0 holds the area headers

    Node* _bg = nullptr;
    Node* _hud = nullptr;
    Node* infoBox = nullptr;  // the selected node's name and description
    ui::Text* areaNameTMP = nullptr;
    ui::Text* nameTMP = nullptr;
    ui::Text* desTMP = nullptr;
    ui::Text* areaNumTMP = nullptr;
    Node* areaContainer = nullptr;
    std::vector<AreaPnl*> areaList;  // page i shows area i
    ui::Button* enterBtn = nullptr;
    ui::Button* accessBtn = nullptr;
    ui::Text* backTMP = nullptr;
    ui::Button* backBtn = nullptr;
    ui::Button* _LBtn = nullptr;
    ui::Button* _RBtn = nullptr;
    std::function<void()> OnMapHide;
    // Developer buttons; absent in the game's layout.
    ui::Button* debugClearBtn = nullptr;
    ui::Button* debugUnclearBtn = nullptr;
    ui::Button* debugLBtn = nullptr;
    ui::Button* debugRBtn = nullptr;
    // The map manager; null: the scene's.
    MapMgr* mapMgr = nullptr;

    // --- IMapPnl: what the map manager asks for -----------------------------------------
    // Stores onMapHide, fills the node texts and opens the screen.
    void SetMap(std::function<void()> onMapHide) override;
    // Draws page areaID (MapMgr has already set crntArea and crntInfo): title, prompt,
    // arrows within 1..unlockedArea, hidden enter and access buttons, the page's buttons.
    void SetArea(int areaID, bool keepCrntInfo) override;
    void UpdateDesTMP() override;
    void InitMapBtns() override;
    void UpdateCrntArea() override;
    void MoveCursor(int area, const MapInfo& info) override;
    void SetCrntBtn(int area, const MapInfo& info) override;
    void SetEnterBtn(bool isShown) override;
    void SetAccessBtn(bool isShown) override;

    // --- the screen's own ---------------------------------------------------------------
    // Pages by num areas, kept within 1 and unlockedArea (and the last area).
    void ChangeArea(int num);
    // Stop the typing under way, empty the text, then type text at 50 characters a second.
    void SetNameTMP(const std::string& text);
    void SetDesTMP(const std::string& text);
    void SetAreaNameTMP(const std::string& text);
    void UpdateAllArea();
    // The tutorials: button btnIndex of page area vanishes, shows again, or flashes.
    void DoInvisible(int area, int btnIndex);
    void DoVisible(int area, int btnIndex);
    void DoFlash(int area, int btnIndex);
    // Refills areaList from the pages under areaContainer, in child order.
    void FindAreas();

    // The page of area, or null (logged) when there is none.
    AreaPnl* Page(int area) const;
    bool NameTyping() const { return nameTwn_.IsActive(); }
    bool DesTyping() const { return desTwn_.IsActive(); }

  protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;

  private:
    MapMgr* Mgr() const;
    // unlockedArea kept to the pages that exist (a damaged save may hold anything).
    int UnlockedPage() const;
    MapBtn* BtnAt(int area, int btnIndex) const;
    void TypeInto(ui::Text* target, Tween& twn, const std::string& text);
    void DebugSetStatus(MapStatus status);

    Tween nameTwn_, desTwn_;
    Sequence openSeq_;
};

// Builds the map screen under parent (the canvas), hidden, with all 27 pages.
MapPnl* BuildMapPnl(Node& parent);

}  // namespace ad
