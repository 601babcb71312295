/*
 * Builds one map page from the layout rows and runs its buttons and cursor. InitMapBtns gives the
 * buttons their infos, and a click hands the button's info to the map manager. A button's place in
 * mapBtns is also the index in its key, such as "m2_3", so the order of the vector must not
 * change. crntMapBtn links the rest: a click or SetCrntMapBtn sets it, and MoveCursor places the
 * cursor by it.
 */
#include "ui/map/AreaPnl.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "managers/MapMgr.h"
#include "masterdata/GameArt.h"
#include "masterdata/MasterMapDB.h"

namespace ad {

namespace {

constexpr float kCursorRing = 80.0f;
constexpr gfx::Color kCursorColor = gfx::Color::Rgb(0xFFE27A);

std::string MapKey(int area, int index) {
    return "m" + std::to_string(area) + "_" + std::to_string(index);
}

}  // namespace

// --- cursor ------------------------------------------------------------------------------

void MapCursorAnim::OnEnable() {
    TweenService& tw = TweenService::Main();
    // Old loops go first, or two tweens would drive the same property after a second enable.
    bob_.Kill();
    pulse_.Kill();
    if (Node* a = arrow) {
        // Back to the rest pose, as a killed loop can leave the arrow midway. It then swings
        // between 26 and 32, 0.45 s each way.
        a->rect().anchoredPosition = {0.0f, 26.0f};
        bob_ = tw.To([a] { return a->rect().anchoredPosition.y; },
                     [a](float y) { a->rect().anchoredPosition.y = y; }, 32.0f, 0.45f)
                   .SetEase(Ease::InOutSine)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetLink(lifetimeToken());
    }
    if (Node* r = ring) {
        r->rect().localScale = {1.0f, 1.0f};
        // At its widest the ring of 80 measures 86.4.
        pulse_ = tw.To([r] { return r->rect().localScale; }, [r](Vec2 s) { r->rect().localScale = s; },
                       Vec2{1.08f, 1.08f}, 0.45f)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetLink(lifetimeToken());
    }
}

// The loops have no end of their own, so hiding the cursor has to stop them.
void MapCursorAnim::OnDisable() {
    bob_.Kill();
    pulse_.Kill();
}

// --- page --------------------------------------------------------------------------------

MapMgr* AreaPnl::Mgr() const {
    // An assigned manager takes precedence over the shared one; callers check the result for null.
    return mapMgr ? mapMgr : MapMgr::Inst();
}

void AreaPnl::InitMapBtns() {
    MapMgr* mgr = Mgr();
    if (!mgr) return;
    for (std::size_t i = 0; i < mapBtns.size(); ++i) {
        MapInfo* info = mgr->GetMapInfo(MapKey(areaID, static_cast<int>(i)));
        // The first key without an info ends the pass, so an area's infos must be numbered from 0
        // without a gap.
        if (!info) break;
        if (mapBtns[i]) mapBtns[i]->InitBtn(info);
    }
}

void AreaPnl::UpdateBtns() {
    for (MapBtn* b : mapBtns)
        if (b) b->UpdateBtn();
}

void AreaPnl::OnStart() {
    for (MapBtn* b : mapBtns) {
        if (!b) continue;
        // The button is captured by value, one per handler. Buttons have to be in mapBtns before
        // OnStart runs to be bound.
        b->btn()->onClick.Subscribe([this, b] { OnBtnClick(b); }).AddTo(lifetime());
    }
}

void AreaPnl::OnBtnClick(MapBtn* btn) {
    if (_cursor && !_cursor->activeSelf()) ShowCursor();
    // Set before the manager is told, so anything it calls back on this page finds the new button.
    // The cursor's position is left to MoveCursor.
    crntMapBtn = btn;
    MapMgr* mgr = Mgr();
    // A button without an info becomes the current one but selects nothing.
    if (mgr && btn->crntInfo) mgr->OnMapSelect(*btn->crntInfo);
}

void AreaPnl::ShowCursor() {
    if (_cursor) _cursor->SetActive(true);
}

void AreaPnl::HideCursor() {
    if (_cursor) _cursor->SetActive(false);
}

void AreaPnl::MoveCursor() {
    if (!_cursor) return;
    // Switching off and on makes MapCursorAnim start again from its rest pose.
    _cursor->SetActive(false);
    _cursor->SetActive(true);
    // With no current button the cursor stays where it was.
    if (crntMapBtn)
        _cursor->rect().anchoredPosition = crntMapBtn->node()->rect().anchoredPosition + cursorOffset;
}

void AreaPnl::SetCrntMapBtn(const MapInfo& info) {
    // Compares addresses, not contents: pass the very object the button holds. A copy matches
    // nothing and leaves the mark as it was.
    for (MapBtn* b : mapBtns)
        if (b && b->crntInfo == &info) crntMapBtn = b;
}

// --- layout --------------------------------------------------------------------------------

AreaPnl* BuildAreaPnl(Node& parent, int areaID) {
    Node* root = parent.CreateChild("Area" + std::to_string(areaID));
    root->rect().StretchToParent();
    auto* cg = root->AddComponent<ui::CanvasGroup>();
    auto* pnl = root->AddComponent<AreaPnl>();
    pnl->_cg = cg;
    pnl->areaID = areaID;
    const Vec2 pageSize{static_cast<float>(kMapPageWidth), static_cast<float>(kMapPageHeight)};

    // This page's rows by button index; a gap in the layout still gets a (never shown) button.
    std::map<int, const MapLayoutRow*> rows;
    // Should two rows name the same button, the later one wins.
    for (const MapLayoutRow& row : MapLayoutData::allData())
        if (row._page == areaID) rows[row._btn] = &row;

    // The area's own scenery, dimmed so the nodes stand out.
    Node* backdrop = root->CreateChild("Backdrop");
    backdrop->rect().StretchToParent();
    auto* scenery = backdrop->AddComponent<ui::Image>();
    // An area outside the scenery list gets a plain dark colour instead of a picture.
    if (areaID >= 0 && areaID < gfx::SpriteLists::Count(gfx::SpriteListId::DngnBg))
        scenery->SetSprite(gfx::SpriteListId::DngnBg, areaID);
    else
        scenery->color = gfx::Color::Rgb(0x15120C);
    scenery->raycastTarget = false;
    Node* shade = backdrop->CreateChild("Shade");
    shade->rect().StretchToParent();
    auto* shadeImg = shade->AddComponent<ui::Image>();
    shadeImg->color = gfx::Color(0.05f, 0.04f, 0.03f, 0.62f);
    shadeImg->raycastTarget = false;

    // Created ahead of the buttons, so the lines lie beneath them.
    Node* lines = root->CreateChild("_lines");
    lines->rect().StretchToParent();

    const int count = rows.empty() ? 0 : rows.rbegin()->first + 1;
    for (int i = 0; i < count; ++i) {
        auto it = rows.find(i);
        if (it == rows.end()) {
            log::Warn("[AreaPnl] no layout for button " + std::to_string(i) + " of page " +
                      std::to_string(areaID));
            pnl->mapBtns.push_back(BuildMapBtn(*root, MapKey(areaID, i), pageSize * 0.5f));
            continue;
        }
        const MapLayoutRow& row = *it->second;
        const Vec2 pos{static_cast<float>(row._x), static_cast<float>(row._y)};
        MapBtn* btn = BuildMapBtn(*root, row._key, pos);
        pnl->mapBtns.push_back(btn);
        // A button with no opener gets no line, and its _line and lineImg are not set here.
        if (row._from.empty()) continue;
        const MapLayoutRow* from = MapLayoutData::Get(row._from);
        if (!from || from->_page != areaID) continue;  // openers on other pages draw no line
        Node* lineNode = lines->CreateChild(row._key);
        // Covering the whole page lets both ends of the line use page coordinates.
        lineNode->rect().StretchToParent();
        auto* line = lineNode->AddComponent<MapLine>();
        line->from = {static_cast<float>(from->_x), static_cast<float>(from->_y)};
        line->to = pos;
        line->pageSize = pageSize;
        line->color = MapBtn::closeLineColor;
        // The button holds the line's node and its component, as the line starts hidden in the
        // closed colour.
        btn->_line = lineNode;
        btn->lineImg = line;
        lineNode->SetActive(false);
    }

    // The cursor: a ring round the marked button and an arrow bobbing above it.
    Node* cursor = root->CreateChild("_cursor");
    {
        RectTransform& r = cursor->rect();
        // MoveCursor copies a button's anchored position, so this anchor has to agree with the
        // buttons' own.
        r.anchorMin = r.anchorMax = {0.0f, 1.0f};
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = {kCursorRing, kCursorRing};
    }
    auto* anim = cursor->AddComponent<MapCursorAnim>();
    Node* ring = cursor->CreateChild("Ring");
    ring->rect().sizeDelta = {kCursorRing, kCursorRing};
    // Cancels the offset MoveCursor adds, which puts the ring on the button itself. It is read
    // once here; a later change of cursorOffset would shift the ring.
    ring->rect().anchoredPosition = Vec2{} - pnl->cursorOffset;
    auto* ringImg = ring->AddComponent<ui::Image>();
    ringImg->color = kCursorColor.WithAlpha(0.35f);
    ringImg->cornerRadius = kCursorRing / 2.0f;
    ringImg->raycastTarget = false;
    Node* arrow = cursor->CreateChild("Arrow");
    arrow->rect().sizeDelta = {24.0f, 20.0f};
    auto* arrowText = arrow->AddComponent<ui::Text>();
    arrowText->SetText("▼");
    arrowText->color = kCursorColor;
    arrowText->settings.fontSize = 20.0f;
    arrowText->settings.hAlign = gfx::HAlign::Center;
    arrowText->settings.vAlign = gfx::VAlign::Middle;
    arrowText->settings.wrap = false;
    anim->arrow = arrow;
    anim->ring = ring;
    pnl->_cursor = cursor;
    // Hidden until first needed; the next activation runs OnEnable with arrow and ring in place.
    cursor->SetActive(false);
    return pnl;
}

}  // namespace ad
