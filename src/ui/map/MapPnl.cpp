/*
 * Runs the map screen between the player's taps and MapMgr. OnStart wires the buttons: enter,
 * access and the arrows go to the manager, which sets its own state first and then calls back into
 * SetArea, UpdateDesTMP, MoveCursor and the rest to have it drawn. The drawing methods read
 * crntArea and crntInfo from the manager, so calling them before it is updated draws the old
 * state. BuildMapPnl creates the node tree and fills areaList, in which the index is the area
 * number.
 */
#include "masterdata/GameArt.h"
#include "ui/map/MapPnl.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "managers/MapMgr.h"
#include "managers/PlayerActions.h"
#include "masterdata/MasterMapDB.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/UiLabels.h"

namespace ad {

namespace {

// Without an AudioMgr the request is dropped, so callers need no check of their own.
void RequestSfx(SfxType sfx) {
    if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestSfx(sfx, false);
}

void RequestBtnClick() {
    if (AudioMgr* audio = AudioMgr::Inst()) audio->RequestBtnClick();
}

void SetShown(ui::Button* btn, bool shown) {
    if (btn) btn->node()->SetActive(shown);
}

}  // namespace

// Looked up on each call rather than kept, so a manager that appears after the panel is still
// found. The result can be null, and callers check it.
MapMgr* MapPnl::Mgr() const {
    return mapMgr ? mapMgr : MapMgr::Inst();
}

int MapPnl::UnlockedPage() const {
    const MapMgr* mgr = Mgr();
    // The last index of areaList, capped at AREA_COUNT; 27 pages give at most 26. An empty list
    // gives -1, which the max below lifts to 1, because std::clamp needs its upper bound to be no
    // less than its lower one.
    const int last = std::min(MapMgr::AREA_COUNT, static_cast<int>(areaList.size()) - 1);
    return std::clamp(mgr ? mgr->unlockedArea : 1, 1, std::max(1, last));
}

AreaPnl* MapPnl::Page(int area) const {
    // The sign is tested before the cast, since a negative area would turn into a huge index. An
    // empty slot in the list counts as a missing page too.
    if (area < 0 || area >= static_cast<int>(areaList.size()) || !areaList[static_cast<std::size_t>(area)]) {
        log::Warn("[MapPnl] no page for area " + std::to_string(area));
        return nullptr;
    }
    return areaList[static_cast<std::size_t>(area)];
}

MapBtn* MapPnl::BtnAt(int area, int btnIndex) const {
    AreaPnl* page = Page(area);
    if (!page) return nullptr;
    if (btnIndex < 0 || btnIndex >= static_cast<int>(page->mapBtns.size())) {
        log::Warn("[MapPnl] no button " + std::to_string(btnIndex) + " on page " + std::to_string(area));
        return nullptr;
    }
    // The entry itself may be null, so the callers test the result even after a valid index.
    return page->mapBtns[static_cast<std::size_t>(btnIndex)];
}

// --- hooks -------------------------------------------------------------------------------

void MapPnl::OnStart() {
    // Each button is optional. The subscriptions are tied to lifetime() because the lambdas
    // capture this and must not be called once the panel is gone.
    if (enterBtn) {
        enterBtn->onClick
            .Subscribe([this] {
                if (MapMgr* mgr = Mgr()) mgr->DoEnter();
                RequestSfx(SfxType::DngnStart);
            })
            .AddTo(lifetime());
    }
    if (accessBtn) {
        accessBtn->onClick
            .Subscribe([this] {
                if (MapMgr* mgr = Mgr()) mgr->DoAccess();
            })
            .AddTo(lifetime());
    }
    if (_LBtn) {
        _LBtn->onClick
            .Subscribe([this] {
                ChangeArea(-1);
                RequestSfx(SfxType::CatTab);
            })
            .AddTo(lifetime());
    }
    if (_RBtn) {
        _RBtn->onClick
            .Subscribe([this] {
                ChangeArea(1);
                RequestSfx(SfxType::CatTab);
            })
            .AddTo(lifetime());
    }
    if (backBtn) {
        backBtn->onClick
            .Subscribe([this] {
                Hide();
                RequestBtnClick();
            })
            .AddTo(lifetime());
    }
    if (debugClearBtn)
        debugClearBtn->onClick.Subscribe([this] { DebugSetStatus(MapStatus::Clear); }).AddTo(lifetime());
    if (debugUnclearBtn)
        debugUnclearBtn->onClick.Subscribe([this] { DebugSetStatus(MapStatus::Open); }).AddTo(lifetime());
    // A jump of AREA_COUNT either way overshoots on purpose; ChangeArea clamps it to page 1 or to
    // the last unlocked page.
    if (debugLBtn)
        debugLBtn->onClick.Subscribe([this] { ChangeArea(-MapMgr::AREA_COUNT); }).AddTo(lifetime());
    if (debugRBtn) debugRBtn->onClick.Subscribe([this] { ChangeArea(MapMgr::AREA_COUNT); }).AddTo(lifetime());
    SetShown(enterBtn, false);
}

void MapPnl::DebugSetStatus(MapStatus status) {
    actions::SetNodeStatus(status);
}

void MapPnl::OnShow() {
    // Goes through the manager so that its selection is dropped along with the redraw; without a
    // manager, page 1 is drawn directly.
    if (MapMgr* mgr = Mgr())
        mgr->SetArea(mgr->crntArea, false);
    else
        SetArea(1, false);
    openSeq_.Kill();
    TweenService& tw = TweenService::Main();
    openSeq_ = tw.MakeSequence();
    // Background and overlay unfold together from 0.6 to full height in 0.16 s. The scale is set
    // before the tween is made, as the tween starts from what its getter reads. The pages sit
    // outside both nodes and keep their size.
    for (Node* n : {_bg, _hud}) {
        if (!n) continue;
        n->rect().localScale = {1.0f, kOpenScaleY};
        openSeq_.Join(tw.To([n] { return n->rect().localScale; }, [n](Vec2 s) { n->rect().localScale = s; },
                            Vec2{1.0f, 1.0f}, kOpenTime)
                          .SetLink(n->lifetimeToken()));
    }
    openSeq_.SetLink(lifetimeToken());
}

void MapPnl::OnHide() {
    // An empty std::function throws when called. The callback stays stored, so it runs on every
    // hide until SetMap replaces it.
    if (OnMapHide) OnMapHide();
}

// --- the manager's calls ------------------------------------------------------------------

void MapPnl::SetMap(std::function<void()> onMapHide) {
    // Stored before Show, so a hide from then on reaches the new callback.
    OnMapHide = std::move(onMapHide);
    UpdateDesTMP();
    Show();
}

void MapPnl::SetArea(int areaID, bool /*keepCrntInfo*/) {
    // The manager has set crntArea and dropped or kept the selection; this draws it.
    AreaPnl* shown = Page(areaID);
    // With no such page nothing has been touched yet, and the screen keeps what it showed.
    if (!shown) return;
    shown->HideCursor();
    for (AreaPnl* page : areaList)
        if (page) page->node()->SetActive(page == shown);
    // Bound now rather than at the page's first start, so a tap in the next frame counts.
    shown->Init();

    MapMgr* mgr = Mgr();
    if (areaNumTMP) areaNumTMP->SetText(std::to_string(areaID));
    if (areaNameTMP && mgr) areaNameTMP->SetText(mgr->GetAreaNameAndDes(areaID).first);
    SetNameTMP("");
    SetDesTMP(texts::GetLang("UI_SelectMap"));

    // The arrows follow the manager's crntArea rather than areaID. With unlockedArea 5, page 5
    // shows only the left arrow and page 1 only the right; with unlockedArea 1, page 1 shows
    // neither.
    const int crnt = mgr ? mgr->crntArea : areaID;
    SetShown(_LBtn, crnt != 1);
    SetShown(_RBtn, crnt != UnlockedPage());
    SetShown(enterBtn, false);
    SetShown(accessBtn, false);
    // Redraws the page of the manager's crntArea, so the manager has to set that before it calls
    // SetArea.
    UpdateCrntArea();
}

void MapPnl::ChangeArea(int num) {
    MapMgr* mgr = Mgr();
    if (!mgr) return;
    const int unlocked = UnlockedPage();
    int area = mgr->crntArea + num;
    // With 5 areas unlocked, a step of 1 from page 5 gives 6 and stays at 5; a step of -1 from
    // page 1 gives 0 and stays at 1.
    if (area <= 0)
        area = 1;
    else if (area > unlocked)
        area = unlocked;
    else if (area > MapMgr::AREA_COUNT)
        area = MapMgr::AREA_COUNT;
    // The manager owns crntArea, so the change goes to it and not to this panel's SetArea, which
    // would draw a page the manager does not know is current.
    mgr->SetArea(area, false);
}

void MapPnl::UpdateDesTMP() {
    MapMgr* mgr = Mgr();
    const MapInfo* info = mgr ? mgr->crntInfo : nullptr;
    if (!info) {
        SetNameTMP(UiText(UiMsg::NoData));
        SetDesTMP("");
        return;
    }
    switch (info->status) {
        case MapStatus::Hide:
        case MapStatus::Unknown:
            SetNameTMP("???");
            SetDesTMP("");
            break;
        case MapStatus::Close:
            SetNameTMP(info->name);
            SetDesTMP("");
            break;
        case MapStatus::Open:
        case MapStatus::Clear:
            SetNameTMP(info->name);
            SetDesTMP(info->des);
            break;
    }
}

void MapPnl::InitMapBtns() {
    for (AreaPnl* page : areaList)
        if (page) page->InitMapBtns();
}

void MapPnl::UpdateCrntArea() {
    const MapMgr* mgr = Mgr();
    const int area = mgr ? mgr->crntArea : 1;
    // Checked here instead of through Page, so an area without a page is passed over with no
    // warning in the log.
    if (area < 0 || area >= static_cast<int>(areaList.size())) return;
    if (AreaPnl* page = areaList[static_cast<std::size_t>(area)]) page->UpdateBtns();
}

void MapPnl::UpdateAllArea() {
    for (AreaPnl* page : areaList)
        if (page) page->UpdateBtns();
}

void MapPnl::MoveCursor(int area, const MapInfo& info) {
    AreaPnl* page = Page(area);
    if (!page) return;
    // A tap has marked its button already; a call from elsewhere marks it here.
    if (!page->crntMapBtn || page->crntMapBtn->crntInfo != &info) page->SetCrntMapBtn(info);
    page->MoveCursor();
}

void MapPnl::SetCrntBtn(int area, const MapInfo& info) {
    if (AreaPnl* page = Page(area)) page->SetCrntMapBtn(info);
}

void MapPnl::SetEnterBtn(bool isShown) {
    SetShown(enterBtn, isShown);
}

void MapPnl::SetAccessBtn(bool isShown) {
    SetShown(accessBtn, isShown);
}

// --- texts -------------------------------------------------------------------------------

void MapPnl::TypeInto(ui::Text* target, Tween& twn, const std::string& text) {
    // Killed before anything else, or the old tween would go on writing its own count over the new
    // text.
    twn.Kill();
    if (!target) return;
    target->SetText("");
    target->SetText(text);
    const int count = gfx::CountVisibleCharacters(text);
    // Nothing to reveal; -1 lifts the limit that an interrupted text may have left behind.
    if (count == 0) {
        target->maxVisibleCharacters = -1;
        return;
    }
    // The whole text is set at once and only the number of characters shown grows. 25 visible
    // characters take 25 / 50 = 0.5 s, and the linear ease keeps the pace even.
    target->maxVisibleCharacters = 0;
    twn = TweenService::Main()
              .To([target] { return target->maxVisibleCharacters; },
                  [target](int n) { target->maxVisibleCharacters = n; }, count,
                  static_cast<float>(count) / TEXT_SPD)
              .SetEase(Ease::Linear)
              .OnComplete([target] { target->maxVisibleCharacters = -1; })
              .SetLink(target->lifetimeToken());
}

// Name and description have a tween each, so they type side by side and a new name does not stop a
// description.
void MapPnl::SetNameTMP(const std::string& text) {
    TypeInto(nameTMP, nameTwn_, text);
}

void MapPnl::SetDesTMP(const std::string& text) {
    TypeInto(desTMP, desTwn_, text);
}

void MapPnl::SetAreaNameTMP(const std::string& text) {
    if (areaNameTMP) areaNameTMP->SetText(text);
}

// --- tutorials ---------------------------------------------------------------------------

void MapPnl::DoInvisible(int area, int btnIndex) {
    // Uses the group's alpha, not the active flag, because UpdateBtn sets the active flag on each
    // redraw and would bring the button back. The line into the node is outside the group and
    // stays visible.
    if (MapBtn* b = BtnAt(area, btnIndex); b && b->_cg) b->_cg->alpha = 0.0f;
}

void MapPnl::DoVisible(int area, int btnIndex) {
    if (MapBtn* b = BtnAt(area, btnIndex); b && b->_cg) b->_cg->alpha = 1.0f;
}

void MapPnl::DoFlash(int area, int btnIndex) {
    if (MapBtn* b = BtnAt(area, btnIndex)) b->DoFlash();
}

// A child without an AreaPnl is skipped and takes no index, so the pages must stand in area order,
// starting with page 0, for areaList[i] to be area i.
void MapPnl::FindAreas() {
    areaList.clear();
    if (!areaContainer) return;
    for (const auto& child : areaContainer->children())
        if (auto* page = child->GetComponent<AreaPnl>()) areaList.push_back(page);
}

// --- layout ------------------------------------------------------------------------------

namespace {

using gfx::Color;
using palette::kGold;

constexpr Color kInk = Color::Rgb(0x15120C);
constexpr Color kPanel = Color(0.09f, 0.08f, 0.06f, 0.92f);
constexpr Color kParchment = Color::Rgb(0xEDE3C8);
constexpr Color kMuted = Color::Rgb(0xB9AC8E);

// A plate that takes taps, with a centred label.
ui::Button* MakeButton(Node* n, Color plate, float radius, const std::string& label, float size,
                       Color textColor) {
    Plate(n, plate, radius);
    auto* btn = n->AddComponent<ui::Button>();
    // An empty label creates no "Label" child, so a caller that looks the child up afterwards has
    // to pass some text.
    if (!label.empty()) {
        Node* l = Stretch(n, "Label");
        TextOn(l, size, gfx::HAlign::Center, gfx::VAlign::Middle, textColor, true, false)->SetText(label);
    }
    return btn;
}

}  // namespace

// The children of the root are made in the order _bg, areaContainer, _hud, so that the pages lie
// over the board and under the header and buttons.
MapPnl* BuildMapPnl(Node& parent) {
    Node* root = Stretch(&parent, "MapPnl");
    auto* cg = root->AddComponent<ui::CanvasGroup>();
    // Taps outside the widgets stop here rather than reaching the town below.
    root->AddComponent<ui::InputBlocker>();
    auto* pnl = root->AddComponent<MapPnl>();
    pnl->_cg = cg;

    // --- background: a dark map table with the page's board -----------------------------
    Node* bg = Stretch(root, "_bg");
    bg->AddComponent<ui::Image>()->SetSprite(gfx::SpriteListId::DngnBg, 0);
    TapThroughPlate(Stretch(bg, "Shade"), kInk.WithAlpha(0.86f), 0.0f);
    // The gold plate reaches 6 units past the 480x600 page box on each side and the dark one over
    // it 2 units, which leaves a gold frame 4 units wide.
    TapThroughPlate(TopLeft(bg, "Board", 24.0f, 174.0f, 492.0f, 612.0f), kGold.WithAlpha(0.55f), 14.0f);
    TapThroughPlate(TopLeft(bg, "BoardInner", 28.0f, 178.0f, 484.0f, 604.0f), kInk, 11.0f);
    pnl->_bg = bg;

    // --- the pages: the 480x600 page box in the screen's middle --------------------------
    Node* container = TopLeft(root, "areaContainer", 30.0f, 180.0f, static_cast<float>(kMapPageWidth),
                              static_cast<float>(kMapPageHeight));
    // Clips the pages to the box, so nothing on them draws over the header or footer.
    container->AddComponent<ui::RectMask>();
    pnl->areaContainer = container;
    // Pushed in order of i, which makes the index the area number. The pages stay inactive until
    // SetArea picks one.
    for (int i = 0; i < MapPnl::kPageCount; ++i) {
        AreaPnl* page = BuildAreaPnl(*container, i);
        page->node()->SetActive(false);
        pnl->areaList.push_back(page);
    }

    // --- overlay: the header above the page, the buttons below ------------------------------
    Node* hud = Stretch(root, "_hud");
    pnl->_hud = hud;

    Node* header = TopLeft(hud, "Header", 12.0f, 14.0f, 516.0f, 68.0f);
    TapThroughPlate(header, kPanel, 16.0f);
    TapThroughPlate(TopLeft(header, "Rule", 20.0f, 64.0f, 476.0f, 3.0f), kGold.WithAlpha(0.7f), 0.0f);
    pnl->_LBtn =
        MakeButton(TopLeft(header, "_LBtn", 8.0f, 8.0f, 52.0f, 52.0f), kGold, 12.0f, "◀", 24.0f, kInk);
    pnl->_RBtn =
        MakeButton(TopLeft(header, "_RBtn", 456.0f, 8.0f, 52.0f, 52.0f), kGold, 12.0f, "▶", 24.0f, kInk);
    Node* numBadge = TopLeft(header, "areaNumTMP", 70.0f, 10.0f, 48.0f, 48.0f);
    TapThroughPlate(numBadge, Color::Rgb(0x2C7C85), 24.0f);  // drawn first: the badge behind the number
    pnl->areaNumTMP =
        TextOn(numBadge, 24.0f, gfx::HAlign::Center, gfx::VAlign::Middle, Color::White(), true, false);
    Node* areaName = TopLeft(header, "areaNameTMP", 128.0f, 6.0f, 320.0f, 56.0f);
    pnl->areaNameTMP =
        TextOn(areaName, 26.0f, gfx::HAlign::Left, gfx::VAlign::Middle, kParchment, true, false);
    // Long area names shrink from 26 down to 16 to fit the 320 wide field between the badge and
    // the right arrow.
    pnl->areaNameTMP->settings.autoSize = true;
    pnl->areaNameTMP->settings.minSize = 16.0f;
    pnl->areaNameTMP->settings.maxSize = 26.0f;

    Node* info = TopLeft(hud, "InfoBox", 12.0f, 90.0f, 516.0f, 78.0f);
    pnl->infoBox = info;
    TapThroughPlate(info, kPanel, 14.0f);
    TapThroughPlate(TopLeft(info, "Accent", 14.0f, 14.0f, 5.0f, 50.0f), kGold, 2.0f);
    pnl->nameTMP = TextOn(TopLeft(info, "nameTMP", 30.0f, 6.0f, 470.0f, 30.0f), 22.0f, gfx::HAlign::Left,
                          gfx::VAlign::Middle, kGold, true, false);
    pnl->desTMP = TextOn(TopLeft(info, "desTMP", 30.0f, 34.0f, 470.0f, 40.0f), 17.0f, gfx::HAlign::Left,
                         gfx::VAlign::Top, kMuted);
    // Two-line descriptions (the arm parcels') shrink to stay in the box.
    pnl->desTMP->settings.autoSize = true;
    pnl->desTMP->settings.minSize = 10.0f;
    pnl->desTMP->settings.maxSize = 17.0f;

    Node* footer = TopLeft(hud, "Footer", 0.0f, 780.0f, 540.0f, 180.0f);
    // The empty label leaves out the "Label" child, as the text is added below under the name
    // backTMP; the size 0 is not used.
    pnl->backBtn =
        MakeButton(TopLeft(footer, "backBtn", 30.0f, 50.0f, 132.0f, 76.0f), kPanel, 16.0f, "", 0.0f, kInk);
    pnl->backTMP = TextOn(Stretch(pnl->backBtn->node(), "backTMP"), 24.0f, gfx::HAlign::Center,
                          gfx::VAlign::Middle, kParchment, true, false);
    ShowUiLabel(pnl->backTMP, UiLabel::Back, "◀ ");
    pnl->enterBtn = MakeButton(TopLeft(footer, "enterBtn", 178.0f, 50.0f, 332.0f, 76.0f), kGold, 16.0f,
                               "⚔  Enter", 28.0f, kInk);
    // Find("Label") is used unchecked and relies on the text passed to MakeButton above.
    ShowUiLabel(pnl->enterBtn->node()->Find("Label")->GetComponent<ui::Text>(), UiLabel::Enter, "⚔  ");
    // Takes the same rectangle as enterBtn, so the two are meant to be shown one at a time;
    // SetArea hides both until a node is selected.
    pnl->accessBtn = MakeButton(TopLeft(footer, "accessBtn", 178.0f, 50.0f, 332.0f, 76.0f),
                                Color::Rgb(0x28CCDF), 16.0f, "🗝  Examine", 28.0f, kInk);
    ShowUiLabel(pnl->accessBtn->node()->Find("Label")->GetComponent<ui::Text>(), UiLabel::Access, "🗝  ");
    pnl->enterBtn->node()->SetActive(false);
    pnl->accessBtn->node()->SetActive(false);

    // The screen starts hidden and is opened through SetMap.
    root->SetActive(false);
    return pnl;
}

}  // namespace ad
