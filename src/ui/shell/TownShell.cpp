/*
 * Builds the whole town interface in code under one canvas and hands the pieces to the view
 * manager and the game's managers. Small builders each make one bar, button or panel and return
 * the component that others need. BuildTownShell calls them from back to front, since a later
 * child of the canvas lies over an earlier one, and does the wiring in between. It looks the
 * managers up in the scene as it goes, so they must exist before it runs; BuildTownShellDemo shows
 * the full order.
 */
#include "ui/shell/TownShell.h"

#include <string>

#include "masterdata/GameArt.h"
#include "engine/ui/Widgets.h"
#include "managers/EntityMgr.h"
#include "managers/GameMgr.h"
#include "managers/InvMgr.h"
#include "managers/MainScene.h"
#include "managers/MapMgr.h"
#include "managers/MapPorts.h"
#include "managers/PlayerMgr.h"
#include "monetization/Monetization.h"
#include "model/Texts.h"
#include "services/AudioMgr.h"
#include "services/LangMgr.h"
#include "services/LocalizationTMP.h"
#include "toolkit/Dispatcher.h"
#include "toolkit/Fade.h"
#include "toolkit/MsgPnl.h"
#include "toolkit/UiKit.h"
#include "ui/shell/CreditPnl.h"
#include "ui/shell/CurrencyView.h"
#include "ui/shell/DialogPnl.h"
#include "ui/shell/EventPnl.h"
#include "ui/battle/BattlePnl.h"
#include "ui/shell/FooterBtn.h"
#include "ui/gear/GearScreens.h"
#include "ui/shop/LvUpPnl.h"
#include "ui/shop/ShopPnl.h"
#include "ui/map/MapPnl.h"
#include "ui/battle/ResultPnl.h"
#include "ui/shell/SettingsPnl.h"
#include "ui/kit/ShellKit.h"
#include "ui/talk/TalkLayout.h"
#include "ui/talk/TalkPnl.h"
#include "ui/tasks/TaskPnl.h"
#include "ui/shell/TownPnl.h"
#include "ui/shell/TutorialMgr.h"
#include "ui/shell/TutorialPnl.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"
#include "services/UiLabels.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

namespace {

using gfx::Color;
using gfx::HAlign;
using gfx::SpriteListId;
using gfx::VAlign;
namespace icon = gfx::icon;

using palette::kCloseIcon;
using palette::kDim;
using palette::kFrame;
using palette::kGold;
using palette::kHelpIcon;
using palette::kMuted;
using palette::kPlate;
using palette::kPlateLight;
using palette::kText;

constexpr Color kInk = kShellInk;
constexpr Color kBadge = Color::Rgb(0xE6482E);

// Icons of the shared set that no code fixes by name.
constexpr int kMapIcon = 3;
constexpr int kCogIcon = 4;
// FooterTabs.cpp holds the same number for the same tab, so the two change together.
constexpr int kShopIcon = 5;
constexpr int kSupplyIcon = 6;
constexpr int kLockIcon = 8;
constexpr int kSoundIcon = 18;
constexpr int kMusicIcon = 79;

// The map's story runner drives the talk screen through this.
class ShellTalkPort : public Component, public ITalkScreen {
  public:
    // Every forward below uses this unchecked, so it must be set before the story runner makes its
    // first call. BuildTownShell sets it right after adding the component.
    TalkPnl* pnl = nullptr;

    void InitTalk() override { pnl->InitTalk(); }
    void SetTalk(int talkerID, const std::string& text) override { pnl->SetTalk(Talk(talkerID, text)); }
    void SetTalker(int talkerID, int pos, bool isVisible) override {
        pnl->SetTalker(talkerID, pos, isVisible);
    }
    void ChangeTalker(int talkerID, int pos, bool isVisible) override {
        pnl->ChangeTalker(talkerID, pos, isVisible);
    }
    void ShowItem(int itemID, bool isVisible) override { pnl->ShowItem(itemID, isVisible); }
    void SetFlash(bool isVisible) override { pnl->SetFlash(isVisible); }
    void SetBlink(int pos) override { pnl->SetBlink(pos); }
    void SetCharWhiteout(int pos) override { pnl->SetCharWhiteout(pos); }
    void SetCharDisappear(int pos, bool isImmediate) override { pnl->SetCharDisappear(pos, isImmediate); }
    void SetWelcome() override { pnl->SetWelcome(); }
    void SetCredit() override { pnl->SetCredit(); }
    void SetTitle(const std::string& label, const std::string& title) override {
        pnl->SetTitle(label, title);
    }
    void SetTalkMode(TalkScreenMode mode, bool withShow) override {
        // The story runner's modes are a separate enum from the panel's, so they are matched by
        // name here. A mode that is neither Sepia nor Cinematic shows as Normal.
        const TalkMode m = mode == TalkScreenMode::Sepia       ? TalkMode::Sepia
                           : mode == TalkScreenMode::Cinematic ? TalkMode::Cinematic
                                                               : TalkMode::Normal;
        pnl->SetTalkMode(m, withShow);
    }
};

// --- header ---------------------------------------------------------------------------

ui::Button* CurrencyBtn(Node* header, const char* name, float x, int iconIndex, const char* textName,
                        ui::Text*& text) {
    // Two results leave this function: the button is returned for the view manager's list, and the
    // text goes out through the reference, straight into a field of the CurrencyView.
    Node* n = Box(header, name, {0.0f, 0.5f}, {x, 0.0f}, {176.0f, 52.0f});
    Plate(n, kPlateLight, 26.0f);
    Node* ic = Box(n, "Icon", {0.0f, 0.5f}, {30.0f, 0.0f}, {40.0f, 40.0f});
    Icon(ic, iconIndex);
    Node* t = Stretch(n, textName);
    // Between the icon and the plus mark.
    t->rect().anchoredPosition = {10.0f, 0.0f};
    // On a stretched node the size is relative to the parent: 176 - 92 leaves 84 units for the
    // digits. A long amount then shrinks from 26 down to 14 to stay within them.
    t->rect().sizeDelta = {-92.0f, 0.0f};
    text = ShellText(t, "0", 26.0f, HAlign::Right);
    text->settings.bold = true;
    text->settings.autoSize = true;
    text->settings.minSize = 14.0f;
    text->settings.maxSize = 26.0f;
    // A plus mark says the counter opens the stone shop.
    Node* plus = Box(n, "Plus", {1.0f, 0.5f}, {-2.0f, 0.0f}, {26.0f, 26.0f});
    TapThroughPlate(plus, kGold, 13.0f);
    ShellText(Stretch(plus, "Label"), "+", 22.0f, HAlign::Center, VAlign::Middle, kInk)->settings.bold = true;
    return n->AddComponent<ui::Button>();
}

void BuildHeader(Node* canvas, ViewMgr* vm) {
    Node* header = canvas->CreateChild("HeaderPnl");
    // Both anchors lie on the top edge and span the full width, and the pivot is at the top too.
    // The bar therefore hangs down from the edge, 84 high, and follows the canvas width.
    header->rect().anchorMin = {0.0f, 1.0f};
    header->rect().anchorMax = {1.0f, 1.0f};
    header->rect().pivot = {0.5f, 1.0f};
    header->rect().sizeDelta = {0.0f, 84.0f};
    Plate(header, kPlate, 0.0f);
    // Made before the counters, because CurrencyBtn writes the text pointers into its two fields.
    auto* cv = header->AddComponent<CurrencyView>();
    vm->currencyView.push_back(
        CurrencyBtn(header, "MoneyBtn", 104.0f, icon::kMoney, "MoneyTMP", cv->moneyTMP));
    vm->currencyView.push_back(
        CurrencyBtn(header, "StoneBtn", 292.0f, icon::kMagicStone, "StoneTMP", cv->stoneTMP));
    Node* cog = Box(header, "CogBtn", {1.0f, 0.5f}, {-44.0f, 0.0f}, {60.0f, 60.0f});
    Plate(cog, kPlateLight, 30.0f);
    Icon(Box(cog, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {38.0f, 38.0f}), kCogIcon);
    vm->cogBtn = cog->AddComponent<ui::Button>();
}

// --- footer ---------------------------------------------------------------------------

AnimatorSync* Badge(Node* parent, BadgeType type, Vec2 anchor, Vec2 pos) {
    Node* b = Box(parent, "Badge", anchor, pos, {30.0f, 30.0f});
    auto* cg = b->AddComponent<ui::CanvasGroup>();
    cg->ignoreParentGroups = true;  // a badge on a dimmed tab stays bright
    // The mark is decoration only: a tap on it belongs to the button beneath.
    cg->blocksRaycasts = false;
    TapThroughPlate(b, kBadge, 15.0f);
    ShellText(Stretch(b, "Label"), "!", 22.0f)->settings.bold = true;
    auto* sync = b->AddComponent<AnimatorSync>();
    // The type tells this badge from the others in the view manager's one list, which takes the
    // footer tabs' badges and the supply button's alike.
    sync->badgeType = type;
    // Starts hidden. The caller must store the returned component, as nothing here registers the
    // badge.
    b->SetActive(false);
    return sync;
}

FooterBtn* Tab(Node* footer, ViewMgr* vm, const char* name, FooterType type, BadgeType badge, int iconIndex,
               UiLabel label, float x) {
    Node* n = Box(footer, name, {0.5f, 0.5f}, {x, -4.0f}, {100.0f, 108.0f});
    // This group dims the plate, icon and label together through one alpha. The padlock and the
    // badge opt out of it with groups of their own, so they stay readable on a locked tab.
    n->AddComponent<ui::CanvasGroup>();
    Plate(n, kPlateLight, 18.0f);
    Icon(Box(n, "Icon", {0.5f, 0.5f}, {0.0f, 14.0f}, {56.0f, 56.0f}), iconIndex);
    Node* l = Box(n, "Label", {0.5f, 0.0f}, {0.0f, 20.0f}, {96.0f, 30.0f});
    ui::Text* t = ShowUiLabel(ShellText(l, "", 20.0f), label);
    t->settings.autoSize = true;
    t->settings.minSize = 12.0f;
    t->settings.maxSize = 20.0f;
    auto* f = n->AddComponent<FooterBtn>();
    f->footerType = type;
    n->AddComponent<ui::Button>();
    // The padlock keeps full strength over the dimmed tab.
    Node* lock = Box(n, "Lock", {0.5f, 0.5f}, {0.0f, 10.0f}, {46.0f, 46.0f});
    auto* lcg = lock->AddComponent<ui::CanvasGroup>();
    lcg->ignoreParentGroups = true;
    lcg->blocksRaycasts = false;
    Icon(lock, kLockIcon);
    // UnlockBtn switches this node off when the tab unlocks and on again when it locks.
    f->_lock = lock;
    AnimatorSync* b = Badge(n, badge, {1.0f, 1.0f}, {-10.0f, -10.0f});
    f->badge = b->node();
    vm->badges.push_back(b);
    // Appended in build order, so the list runs Shop, LvUp, Eqp, Inv, from left to right.
    vm->footerBtnList.push_back(f);
    // Locked until the view manager's load says otherwise.
    n->GetComponent<ui::CanvasGroup>()->alpha = FooterBtn::kLockedAlpha;
    // With the group set here UnlockBtn skips its own lookup and works on the same group that has
    // just been dimmed.
    f->_cg = n->GetComponent<ui::CanvasGroup>();
    return f;
}

void BuildFooter(Node* canvas, ViewMgr* vm) {
    Node* footer = canvas->CreateChild("FooterPnl");
    footer->rect().anchorMin = {0.0f, 0.0f};
    footer->rect().anchorMax = {1.0f, 0.0f};
    footer->rect().pivot = {0.5f, 0.0f};
    footer->rect().sizeDelta = {0.0f, 132.0f};
    Plate(footer, kPlate, 0.0f);
    // The tabs are 100 wide and stand 106 apart, which leaves 6 between neighbours. The inner pair
    // begins 56 from the centre, just past the sortie button, whose half width is 54. The outer
    // pair ends at 262, inside the 270 of half a 540-unit canvas.
    Tab(footer, vm, "ShopBtn", FooterType::Shop, BadgeType::Shop, kShopIcon, UiLabel::Shop, -212.0f);
    Tab(footer, vm, "LvUpBtn", FooterType::LvUp, BadgeType::LvUp, icon::kLvUpMenu, UiLabel::LvUp, -106.0f);
    // The sortie button in the middle opens the map; the map screen binds it.
    Node* map = Box(footer, "MapBtn", {0.5f, 0.5f}, {0.0f, 8.0f}, {108.0f, 132.0f});
    Plate(map, kGold, 24.0f);
    Icon(Box(map, "Icon", {0.5f, 0.5f}, {0.0f, 16.0f}, {64.0f, 64.0f}), kMapIcon);
    ui::Text* sortie = ShowUiLabel(ShellText(Box(map, "Label", {0.5f, 0.0f}, {0.0f, 22.0f}, {104.0f, 32.0f}),
                                             "", 24.0f, HAlign::Center, VAlign::Middle, kInk),
                                   UiLabel::Sortie);
    sortie->settings.bold = true;
    // BuildTownShell finds this button by the path FooterPnl/MapBtn, so renaming either node would
    // leave the map manager without it.
    map->AddComponent<ui::Button>();
    Tab(footer, vm, "EqpBtn", FooterType::Eqp, BadgeType::Eqp, icon::kEqpMenu, UiLabel::Equip, 106.0f);
    Tab(footer, vm, "InvBtn", FooterType::Inv, BadgeType::Inv, icon::kInvMenu, UiLabel::Items, 212.0f);
}

// --- town view and floating buttons ----------------------------------------------------

void BuildTownView(Node* canvas) {
    Node* town = Stretch(canvas, "TownView");
    auto* bg = town->AddComponent<ui::Image>();
    bg->SetSprite(SpriteListId::DngnBg, 0);
    // The backdrop fills the canvas and is scenery only, so it stays out of pointer hits.
    bg->raycastTarget = false;
    Node* glow = Box(town, "Glow", {0.5f, 0.5f}, {0.0f, 40.0f}, {360.0f, 360.0f});
    // The rounding of 180 is half the side of 360, which turns the square into a disc.
    TapThroughPlate(glow, Color(1.0f, 0.97f, 0.85f, 0.28f), 180.0f);
    Icon(Box(town, "TownImg", {0.5f, 0.5f}, {0.0f, 40.0f}, {260.0f, 260.0f}), icon::kTown);
    Node* name = Box(town, "BaseNamePlate", {0.5f, 0.5f}, {0.0f, 250.0f}, {240.0f, 56.0f});
    TapThroughPlate(name, kPlate, 28.0f);
    ui::Text* t = LangLabel(Stretch(name, "BaseTMP"), "UI_Base", 30.0f, HAlign::Center, kGold);
    t->settings.bold = true;
}

void BuildSupplyBtn(Node* canvas, ViewMgr* vm) {
    Node* n = Box(canvas, "SupplyBtn", {1.0f, 0.0f}, {-56.0f, 200.0f}, {84.0f, 84.0f});
    Plate(n, kPlate, 42.0f);
    Icon(Box(n, "Icon", {0.5f, 0.5f}, {0.0f, 2.0f}, {54.0f, 54.0f}), kSupplyIcon);
    vm->supplyBtn = n->AddComponent<ui::Button>();
    vm->badges.push_back(Badge(n, BadgeType::RewardAd, {1.0f, 1.0f}, {-12.0f, -12.0f}));
}

// --- panels ---------------------------------------------------------------------------

VolumeSlider* Volume(Node* frame, const char* name, int iconIndex, UiLabel label, float y) {
    // The row carries only the icon and the caption. The slider is its sibling on the frame,
    // placed at the same y.
    Node* row = Box(frame, (std::string(name) + "Row").c_str(), {0.5f, 1.0f}, {0.0f, y}, {400.0f, 64.0f});
    Icon(Box(row, "Icon", {0.0f, 0.5f}, {22.0f, 0.0f}, {40.0f, 40.0f}), iconIndex);
    ShowUiLabel(
        ShellText(Box(row, "Label", {0.0f, 0.5f}, {96.0f, 0.0f}, {100.0f, 40.0f}), "", 24.0f, HAlign::Left),
        label);
    // Centred at 70 and 240 wide, the bar spans -50 to 190 from the frame's middle. The caption
    // ends at -54, so the two do not touch.
    Node* s = Box(frame, name, {0.5f, 1.0f}, {70.0f, y}, {240.0f, 40.0f});
    Node* back = Box(s, "Background", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 14.0f});
    // Spreading the anchors over the whole bar makes the width of 0 given above mean the full
    // width of the parent, while the height stays 14.
    back->rect().anchorMin = {0.0f, 0.5f};
    back->rect().anchorMax = {1.0f, 0.5f};
    Plate(back, kPlate, 7.0f);
    Node* area = Stretch(s, "Fill Area");
    area->rect().anchorMin = {0.0f, 0.5f};
    area->rect().anchorMax = {1.0f, 0.5f};
    area->rect().sizeDelta = {0.0f, 14.0f};
    Node* fill = Stretch(area, "Fill");
    TapThroughPlate(fill, kGold, 7.0f);
    Node* slide = Stretch(s, "Handle Slide Area");
    Node* handle = Box(slide, "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f});
    // The handle now takes its height from the slide area and keeps a width of 34. Its height must
    // go to 0 with that: left at 34 it would be added to the 40 of the bar and give 74.
    handle->rect().anchorMin.y = 0.0f;
    handle->rect().anchorMax.y = 1.0f;
    handle->rect().sizeDelta = {34.0f, 0.0f};
    TapThroughPlate(handle, kText, 17.0f);
    auto* slider = s->AddComponent<VolumeSlider>();
    // A placeholder level until SettingsPnl::OnShow copies in the sound manager's. It is set
    // silently, so building the panel reports no volume change.
    slider->SetValueWithoutNotify(0.5f);
    // The whole bar takes the pointer.
    s->AddComponent<ui::Image>()->color = Color::Clear();
    return slider;
}

SettingsPnl* BuildSettings(Node* canvas) {
    // ShellPanel points this at the panel's inner frame, and the contents go on that frame rather
    // than on the panel itself. The other builders that use ShellPanel work the same way.
    Node* frame = nullptr;
    auto* p = ShellPanel<SettingsPnl>(canvas, "SettingsPnl", frame, {460.0f, 380.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::Settings);
    p->bgmSlider = Volume(frame, "BgmSlider", kMusicIcon, UiLabel::Bgm, -130.0f);
    p->sfxSlider = Volume(frame, "SfxSlider", kSoundIcon, UiLabel::Se, -210.0f);
    ui::Text* label = nullptr;
    p->showTutorialBtn =
        GoldButton(frame, "ShowTutorialBtn", {0.5f, 0.0f}, {0.0f, 70.0f}, {300.0f, 64.0f}, label);
    // GoldButton hands its text back through label. The localization component sits on that text's
    // node and is given the key of the words to show.
    label->node()->AddComponent<LocalizationTMP>("UI_SeeHowToPlay");
    Icon(Box(p->showTutorialBtn->node(), "Icon", {0.0f, 0.5f}, {36.0f, 0.0f}, {36.0f, 36.0f}), kHelpIcon);
    p->closeBtn.push_back(CloseCross(frame));
    return p;
}

DialogPnl* BuildDialog(Node* canvas) {
    Node* frame = nullptr;
    auto* p = ShellPanel<DialogPnl>(canvas, "DialogPnl", frame, {470.0f, 400.0f});
    // DialogPnl punches this node's scale when one page replaces another, so the frame jumps with
    // everything on it.
    p->_bg = frame;
    Node* title = ShellTitle(frame, "titleTMP", "");
    p->titleTMP = title->GetComponent<ui::Text>();
    p->titleTMP->SetText("");
    p->titleTMP->settings.fontSize = 30.0f;
    // One line above the rule: a long title shrinks rather than wrapping across it.
    p->titleTMP->settings.wrap = false;
    p->titleTMP->settings.autoSize = true;
    p->titleTMP->settings.minSize = 16.0f;
    p->titleTMP->settings.maxSize = 30.0f;
    Node* line = Box(frame, "Line", {0.5f, 1.0f}, {0.0f, -80.0f}, {400.0f, 3.0f});
    TapThroughPlate(line, Color(0.96f, 0.71f, 0.16f, 0.6f), 0.0f);
    Node* msg = Stretch(frame, "msgTMP");
    msg->rect().anchoredPosition = {0.0f, 0.0f};
    // The 470 by 400 frame leaves 406 by 200 for the message. Its top lies 100 below the frame's
    // top, under the line at 80, and its bottom 100 above the lower edge, over the button, which
    // reaches up to 94.
    msg->rect().sizeDelta = {-64.0f, -200.0f};
    p->msgTMP = ShellText(msg, "", 24.0f, HAlign::Center, VAlign::Middle);
    p->msgTMP->settings.autoSize = true;
    p->msgTMP->settings.minSize = 14.0f;
    p->msgTMP->settings.maxSize = 24.0f;
    ui::Text* label = nullptr;
    // As a close button, OK also turns the pages: DialogPnl::Hide shows the next queued page and
    // closes the panel only when the queue is empty.
    p->closeBtn.push_back(GoldButton(frame, "CloseBtn", {0.5f, 0.0f}, {0.0f, 62.0f}, {220.0f, 64.0f}, label));
    ShowUiLabel(label, UiLabel::Ok);
    return p;
}

CreditPnl* BuildCredits(Node* canvas) {
    // Built by hand instead of through ShellPanel, because the credits fill the whole canvas and
    // have no frame.
    Node* root = Stretch(canvas, "CreditPnl");
    root->AddComponent<ui::CanvasGroup>();
    auto* p = root->AddComponent<CreditPnl>();
    root->AddComponent<ui::Image>()->color = Color::Rgb(0x08070C);
    root->AddComponent<ui::RectMask>();
    // CreditPnl reads the height of 900 to work out where the roll starts and ends; it does not
    // measure the text. Credits that outgrow it need a larger height here, or their ends would
    // show at the start or the finish. The position is replaced on every show.
    Node* roll = Box(root, "Roll", {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 900.0f});
    // The text is passed as a function of the language instead of a finished string, so it can be
    // built for whichever language it is called with.
    ShowUiLabel(ShellText(roll, "", 26.0f, HAlign::Center, VAlign::Middle), [](LangType lang) {
        // One section: a tinted heading, its body on the next line, then an empty line before the
        // next section.
        auto part = [lang](UiLabel head, const std::string& body) {
            return "<#A89FB8>" + UiText(head, lang) + "</color>\n" + body + "\n\n";
        };
        const std::string& team = UiText(UiLabel::CreditTeam, lang);
        return "<style=h0><size=160%>autodelve</size></style>\n\n\n" + part(UiLabel::CreditDesign, team) +
               part(UiLabel::CreditProgramming, team) + part(UiLabel::CreditStory, team) +
               part(UiLabel::CreditArt, UiText(UiLabel::CreditMadeByGame, lang)) +
               part(UiLabel::CreditFonts, "Noto Sans CJK, Noto Color Emoji\n") + "<#F4B42A>" +
               UiText(UiLabel::CreditThanks, lang) + "</color>";
    });
    p->rollTrn = roll;
    root->SetActive(false);
    return p;
}

void BuildEvents(Node* canvas) {
    Node* frame = nullptr;
    auto* p = ShellPanel<EventPnl>(canvas, "EventPnl", frame, {460.0f, 520.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::Events);
    p->eventTMP =
        ShellText(Box(frame, "eventTMP", {0.5f, 1.0f}, {0.0f, -110.0f}, {400.0f, 40.0f}), "", 22.0f);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "EventBtn" + std::to_string(i);
        // The centres lie at -180, -270 and -360. At a height of 72 that leaves 18 between the
        // buttons.
        Node* b = Box(frame, name.c_str(), {0.5f, 1.0f}, {0.0f, -180.0f - 90.0f * static_cast<float>(i)},
                      {380.0f, 72.0f});
        Plate(b, kPlate, 16.0f);
        b->AddComponent<ui::Button>();
        auto* e = b->AddComponent<EventBtn>();
        // The caption counts from 1 and the index from 0: the node EventBtn0 is captioned with 1,
        // and EventPnl logs it as 0.
        e->eventBtnTMP = ShowUiLabel(ShellText(Stretch(b, "eventBtnTMP"), "", 24.0f), UiLabel::Event, "",
                                     " " + std::to_string(i + 1));
        // The place in this list is the index EventPnl logs, so the order of the pushes matters.
        p->eventBtnList.push_back(e);
    }
    p->closeBtn.push_back(CloseCross(frame));
}

void BuildTown(Node* canvas) {
    Node* frame = nullptr;
    auto* town = ShellPanel<TownPnl>(canvas, "TownPnl", frame, {460.0f, 620.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::Town);
    // None is left out: it is the value of a TownBtn whose type has not been set, and gets no
    // button.
    const TownMenuType menus[] = {TownMenuType::Dngn, TownMenuType::Shop, TownMenuType::Inn,
                                  TownMenuType::Smith, TownMenuType::Status};
    float y = -120.0f;
    for (TownMenuType m : menus) {
        const std::string name = "TownBtn_" + EnumName(m);
        Node* b = Box(frame, name.c_str(), {0.5f, 1.0f}, {0.0f, y}, {380.0f, 72.0f});
        Plate(b, kPlate, 16.0f);
        b->AddComponent<ui::Button>();
        auto* tb = b->AddComponent<TownBtn>();
        tb->townMenuType = m;
        // Left empty here; TownPnl::InitTownBtns writes the text when the panel starts, using the
        // type set above.
        tb->townMenuTMP = ShellText(Stretch(b, "townMenuTMP"), "", 24.0f);
        town->townBtnList.push_back(tb);
        // Five buttons step from -120 down to -456, and the last one ends at -492. In the 620-high
        // frame the raid button's top is at -534, so 42 units stay free between them.
        y -= 84.0f;
    }
    ui::Text* label = nullptr;
    town->raidBtn = GoldButton(frame, "raidBtn", {0.5f, 0.0f}, {0.0f, 56.0f}, {260.0f, 60.0f}, label);
    ShowUiLabel(label, UiLabel::Raid);
    town->closeBtn.push_back(CloseCross(frame));

    // The frame and label variables are used again from here on, and each new panel or button
    // overwrites them. Anything meant for the town panel has to be placed before this point.
    auto* inn = ShellPanel<InnPnl>(canvas, "InnPnl", frame, {440.0f, 320.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::Inn);
    Node* price = Box(frame, "priceTMP", {0.5f, 0.5f}, {0.0f, 10.0f}, {300.0f, 50.0f});
    // The price is written by InnPnl::OnStart, from the same constant that fills its innPrice.
    inn->priceTMP = ShellText(price, "", 30.0f, HAlign::Center, VAlign::Middle, kGold);
    inn->innBtn = GoldButton(frame, "innBtn", {0.5f, 0.0f}, {0.0f, 56.0f}, {240.0f, 60.0f}, label);
    ShowUiLabel(label, UiLabel::Stay);
    inn->closeBtn.push_back(CloseCross(frame));

    auto* smith = ShellPanel<SmithPnl>(canvas, "SmithPnl", frame, {440.0f, 320.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::Smith);
    smith->smithBtn = GoldButton(frame, "smithBtn", {0.5f, 0.0f}, {0.0f, 56.0f}, {240.0f, 60.0f}, label);
    ShowUiLabel(label, UiLabel::Forge);
    smith->closeBtn.push_back(CloseCross(frame));
}

Node* BuildLoading(Node* canvas) {
    Node* n = Stretch(canvas, "LoadingPnl");
    n->AddComponent<ui::Image>()->color = Color::Rgb(0x0C0A12);
    ShowUiLabel(ShellText(Box(n, "LoadingTMP", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 60.0f}), "", 30.0f,
                          HAlign::Center, VAlign::Middle, kMuted),
                UiLabel::Loading);
    // Built hidden; whoever holds the returned node switches it on and off.
    n->SetActive(false);
    return n;
}

}  // namespace

ViewMgr* BuildTownShell(Scene& scene) {
    Node* main = scene.CreateNode("Main");
    main->rect().StretchToParent();
    // Created before the canvas contents, because the builders write their buttons, badges and
    // panels into it as they go. It sits beside the canvas, not under it, so it takes no place in
    // the stacking.
    ViewMgr* vm = main->CreateChild("ViewMgr")->AddComponent<ViewMgr>();
    // The run reaches the map's first clear and the effects through these ports.
    Node* ports = main->CreateChild("RunPorts");
    ports->AddComponent<MapRunPort>();
    ports->AddComponent<EntityRunEffects>();
    Node* canvas = Stretch(main, "Canvas");

    // From here on the order of the calls is the order of the layers. Moving a builder up or down
    // changes what covers what, even if the wiring still works.
    BuildTownView(canvas);
    BuildSupplyBtn(canvas, vm);
    BuildFooter(canvas, vm);
    BuildHeader(canvas, vm);

    Node* banner = scene.Instantiate(MsgPnl::Template("DngnNameMsgPnl"), *canvas);
    // Just under the header, clear of the base's name plate.
    banner->rect().anchoredPosition = {0.0f, 350.0f};
    banner->rect().sizeDelta = {420.0f, 72.0f};
    vm->dngnNameMsgPnl = banner->GetComponent<MsgPnl>();

    BuildTown(canvas);
    BuildEvents(canvas);
    vm->settingsPnl = BuildSettings(canvas);
    // The tutorial list opens over the settings; its pages come in the dialog above it.
    auto* tutorials = main->CreateChild("TutorialMgr")->AddComponent<TutorialMgr>();
    tutorials->tutorialPnl = BuildTutorialPnl(*canvas);
    // The map sits over the town and under the story, which its story nodes play.
    MapPnl* mapPnl = BuildMapPnl(*canvas);
    tutorials->mapPnl = mapPnl;
    // The task list and the risk screen open from town; a task run's battle covers them.
    BuildTaskScreens(*canvas);
    BuildBattlePnl(*canvas);  // over the map it is entered from
    // The battle's effects and popups show over the battle screen, under the story and dialogs.
    Node* fxLayer = Stretch(canvas, "fxContainer");
    // Both layers are created here only to take their place in the stack; the entity manager
    // receives them further down.
    Node* popupLayer = Stretch(canvas, "popupsScreenContainer");
    // The gear screens open over the town and the map, under the story and the dialog.
    BuildGearScreens(scene, *canvas, vm);
    // The hooks hold weak references, so one that is called after its screen is gone does nothing
    // instead of using a dead pointer. The shop and level-up hooks follow the same pattern.
    vm->hooks.hideMapPnl = [ref = Ref<MapPnl>(mapPnl)] {
        if (MapPnl* m = ref.get()) m->HideImmediate();
    };
    // The footer's shop and level-up screens, over the town and under the story.
    ShopPnl* shop = BuildShopPnl(*canvas);
    LvUpPnl* lvUp = BuildLvUpPnl(*canvas);
    vm->hooks.openShop = [ref = Ref<ShopPnl>(shop)] {
        if (ShopPnl* s = ref.get()) s->SetPnl();
    };
    vm->hooks.openLvUp = [ref = Ref<LvUpPnl>(lvUp)] {
        if (LvUpPnl* l = ref.get()) l->Show();
    };
    // A lookup that finds no manager skips its wiring, so the shell can also be built in a scene
    // without it. The lookup is not repeated later in this function, so a manager added afterwards
    // stays unconnected.
    if (PlayerMgr* player = scene.FindObjectOfType<PlayerMgr>(true)) player->badges = vm;
    if (InvMgr* inv = scene.FindObjectOfType<InvMgr>(true)) {
        inv->shop.badges = vm;
        inv->shop.screen = shop;
    }
    // The story plays over the town; the credits over the story; the dialog over both.
    vm->talkPnl = BuildTalkPnl(*canvas);
    vm->talkPnl->host = vm;
    // The port lives on the talk panel's own node, so the two are destroyed together and its plain
    // pointer does not outlive the panel.
    auto* talkPort = vm->talkPnl->node()->AddComponent<ShellTalkPort>();
    talkPort->pnl = vm->talkPnl;
    vm->creditPnl = BuildCredits(canvas);
    vm->dialogPnl = BuildDialog(canvas);
    BuildResultPnl(*canvas);  // under the fade, which covers its return to town

    Node* toast = scene.Instantiate(MsgPnl::Template("MsgPnl"), *canvas);
    // Above the supply button and the footer.
    toast->rect().anchoredPosition = {0.0f, -160.0f};
    toast->rect().sizeDelta = {400.0f, 64.0f};
    vm->msgPnl = toast->GetComponent<MsgPnl>();

    // Stacked notices over every screen but the fade.
    Node* notifLayer = Stretch(canvas, "notifContainer");
    // The three containers sit at different depths but are handed over together, once the topmost
    // of them exists.
    if (EntityMgr* fx = scene.FindObjectOfType<EntityMgr>(true)) {
        fx->fxContainer = fxLayer;
        fx->popupsScreenContainer = popupLayer;
        fx->notifContainer = notifLayer;
    }

    Node* cover = Stretch(canvas, "Fade");
    auto* img = cover->AddComponent<FadeUI>();
    // The cover spans the whole canvas above the screens; as a raycast target it would take the
    // taps meant for them.
    img->raycastTarget = false;
    vm->fade = cover->AddComponent<Fade>();

    // Added after the fade, so the loading screen lies over it. The view manager and the game
    // manager share this one node, and a change by either is seen by both.
    vm->loadingPnl = BuildLoading(canvas);
    if (GameMgr* game = scene.FindObjectOfType<GameMgr>(true)) game->loadingPnl = vm->loadingPnl;
    if (MapMgr* map = scene.FindObjectOfType<MapMgr>(true)) {
        map->views = vm;
        // The map manager gets the adapter here, not the TalkPnl itself, so the story runner
        // depends only on the ITalkScreen calls.
        map->talkPnl = talkPort;
        map->mapPnl = mapPnl;
        // Looked up by path because BuildFooter returns nothing. If the node is not found, the
        // manager's button is left as it was.
        if (Node* btn = canvas->Find("FooterPnl/MapBtn")) map->openMapBtn = btn->GetComponent<ui::Button>();
    }
    // Comes last, when the canvas is complete and the view manager's panels and buttons have been
    // filled in above.
    BuildMonetization(*main, *canvas, *vm);
    return vm;
}

void BuildTownShellDemo(Scene& scene) {
    CreateGameManagers(scene);  // first: the game manager's start runs the start-up
    Node* services = scene.CreateNode("Services");
    auto* lang = services->CreateChild("LangMgr")->AddComponent<LangMgr>();
    // The story and the other table texts follow the interface's language.
    lang->CheckDeviceLang();
    // Must follow the device check, since it passes on the language that is current at this
    // moment. The text tables take it as a plain number, so the numbering of LangType has to agree
    // with theirs.
    texts::SetCrntLang(static_cast<int>(lang->crntLang));
    services->CreateChild("AudioMgr")->AddComponent<AudioMgr>();
    services->CreateChild("Dispatcher")->AddComponent<Dispatcher>();  // the ads' answers
    // Built after the managers and services, because the shell connects itself only to managers it
    // can already find.
    BuildTownShell(scene);
}

}  // namespace ad
