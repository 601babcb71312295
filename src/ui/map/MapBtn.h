#pragma once
// One node button of a map page: a plate, the node's icon, an area number for area headers,
// the line from the node that opens it, and a white flash for the tutorials.
//
//   MapBtn* b = BuildMapBtn(*page, "m1_0", {175, 50});   // a page-local centre (top left origin)
//   b->InitBtn(map->GetMapInfo("m1_0"));                  // bind once at load, then draws
//   b->UpdateBtn();                                       // after the node's status changed
//   b->DoFlash();
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/ui/Widgets.h"
#include "masterdata/GameArt.h"
#include "model/MapInfo.h"
#include "ui/kit/BtnBase.h"

namespace ad {

// A straight line between two page-local points (origin top left, y down) of the page box
// the node stretches over; it keeps to the box when the page is scaled.
class MapLine : public ui::Graphic {
  public:
    MapLine() { raycastTarget = false; }
    Vec2 from, to;
    Vec2 pageSize{480.0f, 600.0f};
    float width = 5.0f;
    void Draw(ui::DrawContext& ctx, const RectFrame& frame) override;
};

class MapBtn : public BtnBase {
  public:
    static constexpr float kFlashTime = 2.0f;
    static constexpr float kFlashScale = 1.6f;

    static constexpr gfx::Color closeColor = gfx::Color::Rgb(0x413926);
    static constexpr gfx::Color openColor = gfx::Color::Rgb(0xA47937);
    static constexpr gfx::Color clearColor = gfx::Color::Rgb(0x2C7C85);
    static constexpr gfx::Color openIconColor = gfx::Color::Rgb(0xF4B42A);
    static constexpr gfx::Color clearIconColor = gfx::Color::Rgb(0x28CCDF);
    static constexpr gfx::Color closeLineColor = gfx::Color::Rgb(0x413926);
    static constexpr gfx::Color openLineColor = gfx::Color::Rgb(0xF4B42A);
    static constexpr gfx::Color clearLineColor = gfx::Color::Rgb(0x28CCDF);

    ui::CanvasGroup* _cg = nullptr;
    Node* _line = nullptr;  // the line into this node (on the page's line layer); may be null
    MapLine* lineImg = nullptr;
    ui::Image* bgImg = nullptr;
    ui::Image* iconImg = nullptr;
    ui::Image* _flash = nullptr;
    ui::Text* numTMP = nullptr;
    MapInfo* crntInfo = nullptr;  // points into MapMgr::mapInfos, bound at load
    Sequence flashSeq;

    // Binds the node, hides the number and the flash, then draws.
    void InitBtn(MapInfo* info);
    // Icon, plate, number and colours from the bound node; hidden while the node is Hide
    // (and always when no node is bound).
    void UpdateBtn();
    // A white flash that grows and fades over 2 s; a second flash restarts it.
    void DoFlash();

  private:
    void SetShown(bool shown);
    // The plate the page gave the button, kept for stages and other kinds.
    bool plateKept_ = false;
    gfx::SpriteListId plateList_ = gfx::SpriteListId::MapIcon;
    int plateIndex_ = 0;
};

// Kept for the scene's arrow buttons; no code reads it.
AD_ENUM(DirType, Up, Right, Down, Left)
class DirBtn : public BtnBase {
  public:
    DirType dirType = DirType::Up;
};

// Builds node button `key` under page at the page-local centre pos (origin top left).
MapBtn* BuildMapBtn(Node& page, const std::string& key, Vec2 pos);

}  // namespace ad
