/*
 * Builds the gear panels in code and joins them to the managers and the shell. BuildGearScreens
 * creates each panel under the canvas, stores it in GearScreens and hands that object to PlayerMgr
 * and InvMgr, which reach the panels through it; the ViewMgr hooks lead to the same object. The
 * builders only place nodes and fill the panels' pointers, while the panels bind their own
 * handlers and draw their own data. Most positions are fixed numbers within a panel's frame, so
 * resizing one element usually means moving its neighbours. OnDestroy takes back the pointers
 * given to the managers.
 */
#include "ui/gear/GearScreens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteLists.h"
#include "managers/EntityMgr.h"
#include "managers/InvMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/SprMgr.h"
#include "services/LocalizationTMP.h"
#include "ui/gear/EqpPnl.h"
#include "ui/kit/GearArt.h"
#include "ui/gear/InvPnl.h"
#include "ui/gear/ShardPnl.h"
#include "ui/kit/ShellKit.h"
#include "ui/gear/TotalStatsPnl.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

// --- the ports -------------------------------------------------------------------------

void GearScreens::UpdateEqpBtns() {
    // Each of these calls does nothing when its panel was not built, so callers need no test of
    // their own.
    if (eqpPnl) eqpPnl->UpdateEqpBtns();
}

void GearScreens::ShowArmEditPnl(int index) {
    if (armEditPnl) armEditPnl->Show(index);
}

void GearScreens::CreateInfoNotif(const std::string& text) {
    if (EntityMgr* fx = EntityMgr::Inst()) fx->CreateInfoNotif(text, "");
}

namespace gear {

// Puts a colour and a picture for the result before the shard's name. The colour tag is left open,
// so text added after the name should bring its own tag. An unlisted result gives the bare name.
std::string BreakLine(const ShardAttr& shard, ShardResult result) {
    std::string line;
    switch (result) {
        case ShardResult::None:
            line = "<#7D7071><sprite=45 tint> ";
            break;
        case ShardResult::New:
            line = "<#B6D53C><sprite=46 tint> ";
            break;
        case ShardResult::Upgraded:
            line = "<#28CCDF><sprite=47 tint> ";
            break;
    }
    return line + shard.GetName();
}

std::string BreakLines(const std::vector<WpnBreak>& breaks) {
    std::string text;
    // A break without a shard still adds its newline, so row n always belongs to break n: three
    // breaks with no shard in the second give a line, a blank and a line.
    for (const WpnBreak& b : breaks) text += (b.shard ? BreakLine(*b.shard, b.result) : "") + "\n";
    return text;
}

}  // namespace gear

void GearScreens::ShowBreakNotif(const ShardAttr& shard, ShardResult result) {
    if (EntityMgr* fx = EntityMgr::Inst())
        fx->CreateNotif(gear::AssetSpr(shard.sprIconID), gear::BreakLine(shard, result), "");
}

// Shows the outcome, then brings the inventory behind it up to date. The selection is cleared
// before the category is entered again, because it may still name items that have just been
// broken. Passing crntType keeps the player on the same tab.
void GearScreens::ShowBulkBreakDone(const BreakOutcome& o) {
    if (bulkBreakPnl) bulkBreakPnl->ShowResult(o.count, gear::BreakLines(o.breaks));
    if (!invPnl) return;
    invPnl->ClearSelection();
    invPnl->ChangeCategory(invPnl->crntType);
    invPnl->UpdateDesTMP();
}

void GearScreens::ShowNewGear(const std::shared_ptr<EqpAttr>& eqp) {
    if (newGearPnl) newGearPnl->SetPnl(eqp);
}

void GearScreens::SetSlotSelPnl(std::function<void(int)> onSelect) {
    if (slotSelPnl) slotSelPnl->SetPnl(std::move(onSelect));
}

// Each pointer is cleared only if it still names this object, so destroying an old set of screens
// does not cut off a newer one that has already registered.
void GearScreens::OnDestroy() {
    // The managers may outlive the screens (a scene torn down in any order).
    if (Scene* s = Scene::Current()) {
        if (auto* pm = s->FindObjectOfType<PlayerMgr>(true); pm && pm->screens == this) pm->screens = nullptr;
        if (auto* inv = s->FindObjectOfType<InvMgr>(true); inv && inv->screens == this)
            inv->screens = nullptr;
    }
}

// --- layout ----------------------------------------------------------------------------

namespace {

using gfx::Color;
using gfx::HAlign;
using gfx::VAlign;
using namespace palette;
namespace icon = gfx::icon;

// The dark colour for text on gold plates, where the usual light text would be hard to read.
constexpr Color kInk = kShellInk;
constexpr Color kSlot = Color(0.12f, 0.10f, 0.17f, 1.0f);
constexpr int kLockIcon = 8;

// A screen hung from the top, between the header and the footer.
template <class P>
P* TallPanel(Node& canvas, const char* name, Node*& frame, float y, float h) {
    // ShellPanel makes the panel and returns its frame through the reference; the frame is then
    // moved from the shell's own placement to a fixed one. Content is laid out inside that frame,
    // so changing y moves the whole screen together.
    P* p = ShellPanel<P>(&canvas, name, frame, {520.0f, h});
    PlaceTopLeft(frame, 10.0f, y, 520.0f, h);
    return p;
}

ui::Text* Caption(Node* parent, const char* name, float x, float y, float w, float h, float size,
                  HAlign a = HAlign::Left, Color c = kMuted) {
    // The text shrinks to fit its box, from the given size down to 10, which leaves room for
    // longer translations. A caller with a tight box lowers minSize afterwards. Sizes under 10
    // would turn the range upside down.
    ui::Text* t = LineText(TopLeft(parent, name, x, y, w, h), size, a, c, true);
    t->settings.autoSize = true;
    t->settings.minSize = 10.0f;
    t->settings.maxSize = size;
    return t;
}

ui::Text* LabelAt(Node* parent, const char* name, float x, float y, float w, float h, float size, UiLabel l,
                  HAlign a = HAlign::Left, Color c = kMuted) {
    // For wording kept as a UiLabel; KeyAt below is the counterpart for wording kept under a
    // string key.
    return ShowUiLabel(Caption(parent, name, x, y, w, h, size, a, c), l);
}

ui::Text* KeyAt(Node* parent, const char* name, float x, float y, float w, float h, float size,
                const char* key, HAlign a = HAlign::Left, Color c = kMuted) {
    ui::Text* t = Caption(parent, name, x, y, w, h, size, a, c);
    // The component owns the wording from here on, so the text is not set by hand as well.
    t->node()->AddComponent<LocalizationTMP>(key);
    return t;
}

// A plain button with a caption.
ui::Button* PlainBtn(Node* parent, const char* name, float x, float y, float w, float h, ui::Text*& label,
                     Color plate = kPlate) {
    // The corner radius follows the height: a button 44 high gets 13.2.
    Node* n = TopLeft(parent, name, x, y, w, h);
    Plate(n, plate, h * 0.3f);
    // The caption is made with no size because the next lines stretch it over the button. The
    // negative sizeDelta then takes 6 off each side, so a button 210 wide leaves 198 for its text.
    // The label goes back through the reference for the caller to fill.
    label = Caption(Stretch(n, "Label"), "", 0, 0, 0, 0, 20.0f, HAlign::Center, kText);
    label->node()->rect().StretchToParent();
    label->node()->rect().sizeDelta = {-12.0f, 0.0f};
    return n->AddComponent<ui::Button>();
}

ui::Button* GoldBtn(Node* parent, const char* name, float x, float y, float w, float h, ui::Text*& label) {
    ui::Button* b = PlainBtn(parent, name, x, y, w, h, label, kGold);
    // PlainBtn makes every label in the light text colour, so it is changed here.
    label->color = kInk;
    return b;
}

ui::Button* IconBtn(Node* parent, const char* name, float x, float y, float size, int iconIndex) {
    Node* n = TopLeft(parent, name, x, y, size, size);
    // A radius of half the side turns the square into a disc. The icon takes 60 percent of it,
    // 26.4 on a button of 44.
    Plate(n, kPlate, size * 0.5f);
    Icon(Box(n, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {size * 0.6f, size * 0.6f}), iconIndex);
    return n->AddComponent<ui::Button>();
}

ui::Button* ArrowBtn(Node* parent, const char* name, float x, float y, float size, const char* mark) {
    Node* n = TopLeft(parent, name, x, y, size, size);
    Plate(n, kPlate, size * 0.5f);
    // The arrow is a text glyph rather than a picture, so the font must contain it.
    LineText(Stretch(n, "Label"), 24.0f, HAlign::Center, kGold, true)->SetText(mark);
    return n->AddComponent<ui::Button>();
}

// Starts hidden, as views begin with isLocked false; their lock methods show it.
Node* LockMark(Node* parent, float x, float y, float size) {
    Node* n = TopLeft(parent, "_lock", x, y, size, size);
    Icon(n, kLockIcon);
    n->SetActive(false);
    return n;
}

// A tappable plate with its view and a hidden selection overlay, "onImg".
template <class B>
B* TapPlate(Node* parent, const std::string& name, float x, float y, float w, float h, float radius,
            Node*& onImg) {
    // The button is added before the view, so a view that looks for one as it is added will find
    // it. The overlay comes back through the reference because each view class has its own onImg
    // field for the caller to fill.
    Node* n = TopLeft(parent, name.c_str(), x, y, w, h);
    Plate(n, kPlate, radius);
    n->AddComponent<ui::Button>();
    B* b = n->AddComponent<B>();
    onImg = Stretch(n, "onImg");
    // The overlay covers the whole button, so it must let taps through to the plate beneath.
    TapThroughPlate(onImg, kGold.WithAlpha(0.3f), radius);
    onImg->SetActive(false);
    return b;
}

// A picture on its dark square, inset from the square's edge.
ui::Image* SlotIcon(Node* n, float x, float y, float size, float inset, int iconIndex) {
    // The inset comes off both sides: a square of 64 with an inset of 2 holds a picture of 60.
    TapThroughPlate(TopLeft(n, "IconBg", x, y, size, size), kSlot, 10.0f);
    return Icon(TopLeft(n, "iconImg", x + inset, y + inset, size - 2.0f * inset, size - 2.0f * inset),
                iconIndex);
}

// --- equipment screen ---

ArmBtn* BuildArmBtn(Node* parent, int i, float x, float y) {
    // The picture and arm level fill the left column, the arm name the upper right, and the weapon
    // the lower right. The fields left null by a builder would simply stay undrawn, so each node
    // is stored as it is made.
    Node* on = nullptr;
    auto* b = TapPlate<ArmBtn>(parent, "ArmBtn" + std::to_string(i), x, y, 240.0f, 100.0f, 14.0f, on);
    b->onImg = on;
    Node* n = b->node();
    b->iconImg = SlotIcon(n, 8.0f, 8.0f, 64.0f, 2.0f, icon::kEmptyArm);
    b->armLvTMP = Caption(n, "armLvTMP", 8.0f, 72.0f, 64.0f, 24.0f, 16.0f, HAlign::Center, kGold);
    b->armNameTMP = Caption(n, "armNameTMP", 80.0f, 6.0f, 152.0f, 44.0f, 17.0f, HAlign::Left, kText);
    b->armNameTMP->settings.wrap = true;
    b->wpnIconImg = Icon(TopLeft(n, "wpnIconImg", 80.0f, 56.0f, 36.0f, 36.0f), 0);
    // Hidden until SetBtn is given a set weapon, so the placeholder picture is not seen.
    b->wpnIconImg->node()->SetActive(false);
    b->wpnNameTMP = Caption(n, "wpnNameTMP", 120.0f, 52.0f, 114.0f, 24.0f, 15.0f, HAlign::Left, kText);
    ShowUiLabel(b->wpnNameTMP, UiLabel::GearNoWeapon, "<#alpha=88>");  // until the first redraw
    b->wpnLvTMP = Caption(n, "wpnLvTMP", 120.0f, 74.0f, 114.0f, 22.0f, 14.0f, HAlign::Left, kMuted);
    b->_lock = LockMark(n, 96.0f, 26.0f, 48.0f);
    // Made last so that it lies over the rest of the button. It takes no raycasts, so a press
    // during the flash still reaches the button, and it stays inactive until DoFlash.
    Node* flash = Stretch(n, "_flashCG");
    TapThroughPlate(flash, Color(1.0f, 1.0f, 1.0f, 0.6f), 14.0f);
    b->_flashCG = flash->AddComponent<ui::CanvasGroup>();
    b->_flashCG->blocksRaycasts = false;
    flash->SetActive(false);
    return b;
}

CharBtn* BuildCharBtn(Node* frame) {
    Node* on = nullptr;
    auto* c = TapPlate<CharBtn>(frame, "CharBtn", 16.0f, 614.0f, 488.0f, 106.0f, 14.0f, on);
    c->onImg = on;
    Node* n = c->node();
    // The button is nearly as wide as the panel, so even a slight shrink on a press is easy to
    // see.
    n->GetComponent<ui::Button>()->pressedScale = 0.98f;
    for (int j = 0; j < PlayerMgr::MAX_SHARD_COUNT; ++j) {
        // Five previews to a row, 96 apart and 48 down: slot 7 is column 2 of row 1, at x 198 and
        // y 54. Two rows end at 100 of the button's 106, so a third would not fit.
        const float x = 6.0f + static_cast<float>(j % 5) * 96.0f;
        const float y = 6.0f + static_cast<float>(j / 5) * 48.0f;
        Node* v = TopLeft(n, ("ShardView" + std::to_string(j)).c_str(), x, y, 92.0f, 46.0f);
        TapThroughPlate(v, kSlot, 8.0f);
        auto* sv = v->AddComponent<ShardView>();
        sv->iconImg = Icon(TopLeft(v, "iconImg", 2.0f, 7.0f, 32.0f, 32.0f), icon::kShardSlot);
        sv->desTMP = Caption(v, "desTMP", 36.0f, 2.0f, 54.0f, 42.0f, 12.0f, HAlign::Left, kText);
        sv->desTMP->settings.wrap = true;
        // Lower than Caption's usual 10, as a whole shard name has to fit a box 54 wide.
        sv->desTMP->settings.minSize = 7.0f;
        sv->_lock = LockMark(v, 4.0f, 9.0f, 28.0f);
        // The index in this list is the shard slot that CharBtn::SetBtn reads, so the views must
        // be added in slot order.
        c->shardViews.push_back(sv);
    }
    return c;
}

EqpPnl* BuildEqpPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = TallPanel<EqpPnl>(canvas, "EqpPnl", frame, 90.0f, 732.0f);
    ShellTitle(frame, "TitleTMP", UiLabel::Equip);
    p->closeBtn.push_back(CloseCross(frame));
    p->helpBtn = IconBtn(frame, "helpBtn", 16.0f, 80.0f, 44.0f, kHelpIcon);
    // One local serves both buttons below: each call points it at the new label, which must be
    // given its text before the next call.
    ui::Text* label = nullptr;
    p->statsBtn = PlainBtn(frame, "statsBtn", 68.0f, 80.0f, 210.0f, 44.0f, label);
    label->node()->AddComponent<LocalizationTMP>("UI_TotalStats");
    p->bestWpnBtn = GoldBtn(frame, "bestWpnBtn", 294.0f, 80.0f, 210.0f, 44.0f, label);
    label->node()->AddComponent<LocalizationTMP>("UI_BestGears");
    // Two columns: position 5 is column 1 of row 2, at x 264 and y 346. With eight positions the
    // last row ends at 552, just above the arrows at 560. The order of adding is the position
    // index used by UpdateEqpBtns and DoFlashArmBtn.
    for (int i = 0; i < PlayerMgr::MAX_ARM_COUNT; ++i)
        p->armBtnList.push_back(BuildArmBtn(frame, i, 16.0f + static_cast<float>(i % 2) * 248.0f,
                                            134.0f + static_cast<float>(i / 2) * 106.0f));
    p->LBtn = ArrowBtn(frame, "LBtn", 16.0f, 560.0f, 48.0f, "◀");
    p->RBtn = ArrowBtn(frame, "RBtn", 456.0f, 560.0f, 48.0f, "▶");
    p->shardSetTMP =
        Caption(frame, "shardSetTMP", 70.0f, 560.0f, 380.0f, 48.0f, 22.0f, HAlign::Center, kGold);
    p->charBtn = BuildCharBtn(frame);
    // Hung beside the frame, not inside it, so the dimming covers the panel's full area and not
    // just the plate. It starts inactive, and EqpPnl::OnStart makes a press put it away again.
    Node* hl = Stretch(frame->parent(), "highlightBtn");
    hl->AddComponent<ui::Image>()->color = kDim;
    p->highlightBtn = hl->AddComponent<ui::Button>();
    Caption(hl, "highlightTMP", 40.0f, 400.0f, 460.0f, 60.0f, 22.0f, HAlign::Center, kText);
    hl->SetActive(false);
    return p;
}

ArmEditPnl* BuildArmEditPnl(Node& canvas) {
    Node* frame = nullptr;
    // Over the equipment screen's own frame, so that one close button shows, not two.
    auto* p = TallPanel<ArmEditPnl>(canvas, "ArmEditPnl", frame, 90.0f, 732.0f);
    ShellTitle(frame, "TitleTMP", UiLabel::GearPosition);
    p->closeBtn.push_back(CloseCross(frame));
    p->helpBtn = IconBtn(frame, "helpBtn", 16.0f, 18.0f, 48.0f, kHelpIcon);
    // The arm card must be added first: ArmEditPnl reads index 0 as the arm and 1 as the weapon,
    // and casts the same index to EqpType.
    p->eqpEditBtns.push_back(BuildArmEditBtn(frame, "ArmCard", 16.0f, 80.0f, 488.0f, 240.0f, true));
    p->eqpEditBtns.push_back(BuildArmEditBtn(frame, "WpnCard", 16.0f, 332.0f, 488.0f, 220.0f, true));
    // The DPS figure has a wide box and shrinks to fit, because SetDPS may receive two numbers
    // instead of one.
    Node* dps = TopLeft(frame, "DpsPlate", 16.0f, 564.0f, 488.0f, 64.0f);
    TapThroughPlate(dps, kPlate, 14.0f);
    Caption(dps, "Caption", 16.0f, 0.0f, 80.0f, 64.0f, 20.0f)->SetText("DPS");
    p->dpsTMP = Caption(dps, "dpsTMP", 96.0f, 0.0f, 376.0f, 64.0f, 34.0f, HAlign::Right, kText);
    // Sits below the plate on the frame itself, and looks blank whenever UpdateBtns sets an empty
    // text.
    p->infoTMP =
        Caption(frame, "infoTMP", 16.0f, 640.0f, 488.0f, 48.0f, 18.0f, HAlign::Center, Color::Rgb(0xFF8800));
    return p;
}

// --- shard screens ---

ShardEditPnl* BuildShardEditPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = ShellPanel<ShardEditPnl>(&canvas, "ShardEditPnl", frame, {500.0f, 660.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::GearShardSet);
    p->closeBtn.push_back(CloseCross(frame));
    for (int i = 0; i < PlayerMgr::MAX_SHARD_COUNT; ++i) {
        // Two columns: button 5 is column 1 of row 2, at x 254 and y 310. Five rows would end at
        // 638 of the frame's 660, so there is no room for a sixth.
        const float x = 20.0f + static_cast<float>(i % 2) * 234.0f;
        const float y = 86.0f + static_cast<float>(i / 2) * 112.0f;
        Node* on = nullptr;
        auto* b = TapPlate<ShardEditBtn>(frame, "ShardEditBtn" + std::to_string(i), x, y, 226.0f, 104.0f,
                                         14.0f, on);
        b->onImg = on;
        Node* n = b->node();
        b->iconImg = SlotIcon(n, 8.0f, 20.0f, 64.0f, 4.0f, icon::kShardSlot);
        b->desTMP = Caption(n, "desTMP", 78.0f, 8.0f, 104.0f, 88.0f, 15.0f, HAlign::Left, kText);
        b->desTMP->settings.wrap = true;
        ShowUiLabel(b->desTMP, UiLabel::GearSlotLocked, "<#5A5353>", "</color>");  // until the first redraw
        b->_lock = LockMark(n, 20.0f, 32.0f, 40.0f);
        // A button of its own on top of the slot's button. It starts at 186, just past the text,
        // which ends at 182, so the two do not overlap.
        Node* r = TopLeft(n, "removeBtn", 186.0f, 6.0f, 34.0f, 34.0f);
        Plate(r, kFrame, 17.0f);
        Icon(Box(r, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {18.0f, 18.0f}), kCloseIcon);
        b->removeBtn = r->AddComponent<ui::Button>();
        p->shardEditBtns.push_back(b);
    }
    return p;
}

ShardPnl* BuildShardPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = TallPanel<ShardPnl>(canvas, "ShardPnl", frame, 90.0f, 732.0f);
    ShellTitle(frame, "TitleTMP", UiLabel::GearShards);
    p->closeBtn.push_back(CloseCross(frame));
    // The card ends at 260 and the list runs from 272 to 718 of the frame's 732; if one grows, the
    // other has to give way.
    p->wpnEditBtn = BuildArmEditBtn(frame, "wpnEditBtn", 16.0f, 80.0f, 488.0f, 180.0f, false);
    p->creator = BuildInvBtnList(frame, "List", 16.0f, 272.0f, 488.0f, 446.0f);
    return p;
}

// --- total stats and slot choice ---

TotalStatsPnl* BuildTotalStatsPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = TallPanel<TotalStatsPnl>(canvas, "TotalStatsPnl", frame, 90.0f, 732.0f);
    // Made with an empty text because this title comes from a string key, which the component on
    // the next line supplies.
    Node* title = ShellTitle(frame, "TitleTMP", "");
    title->AddComponent<LocalizationTMP>("UI_TotalStats");
    p->closeBtn.push_back(CloseCross(frame));
    p->helpBtn = IconBtn(frame, "helpBtn", 16.0f, 18.0f, 48.0f, kHelpIcon);
    // Readable type first: a column shrinks only below its size when its lines overflow.
    auto column = [frame](const char* name, float x, float y, float w, float h, float size, float minSize) {
        // Unlike Caption, these blocks start at the top of their box, so a short list stays under
        // its heading instead of floating in the middle.
        ui::Text* t = TextOn(TopLeft(frame, name, x, y, w, h), size, HAlign::Left, VAlign::Top, kText);
        t->settings.autoSize = true;
        t->settings.minSize = minSize;
        t->settings.maxSize = size;
        return t;
    };
    KeyAt(frame, "labelBattle", 24.0f, 70.0f, 470.0f, 24.0f, 18.0f, "UI_BattleStats", HAlign::Left, kGold);
    // The two halves of a section share one height and one size range, so that their lines stay
    // level.
    p->battleStatsTMPs[0] = column("battleStatsTMP0", 28.0f, 94.0f, 230.0f, 64.0f, 16.0f, 14.0f);
    p->battleStatsTMPs[1] = column("battleStatsTMP1", 268.0f, 94.0f, 230.0f, 64.0f, 16.0f, 14.0f);
    KeyAt(frame, "labelGlobal", 24.0f, 160.0f, 470.0f, 24.0f, 18.0f, "UI_CommonMods", HAlign::Left, kGold);
    p->globalModStatsTMPs[0] = column("globalModStatsTMP0", 28.0f, 184.0f, 230.0f, 42.0f, 15.0f, 14.0f);
    p->globalModStatsTMPs[1] = column("globalModStatsTMP1", 268.0f, 184.0f, 230.0f, 42.0f, 15.0f, 14.0f);
    KeyAt(frame, "labelArm", 24.0f, 228.0f, 470.0f, 24.0f, 18.0f, "UI_ArmMods", HAlign::Left, kGold);
    // Two positions a row, wide enough that a mod and its value share one line; four lines
    // (an arm and its weapon with a mod each) fit at full size.
    for (int i = 0; i < PlayerMgr::MAX_ARM_COUNT; ++i) {
        const std::string name = "armModStatsTMP" + std::to_string(i);
        // Position 3 is column 1 of row 1, at x 264 and y 342. Four rows end at 610, just above
        // the shard heading at 612.
        const float x = 24.0f + static_cast<float>(i % 2) * 240.0f;
        const float y = 252.0f + static_cast<float>(i / 2) * 90.0f;
        // The plate is made before its text so that it lies behind it. The text is inset by 8 at
        // the sides and 1 at top and bottom, which gives 216 by 86 inside 232 by 88.
        TapThroughPlate(TopLeft(frame, (name + "Bg").c_str(), x, y, 232.0f, 88.0f), kPlate, 8.0f);
        p->armModStatsTMPs[static_cast<std::size_t>(i)] =
            column(name.c_str(), x + 8.0f, y + 1.0f, 216.0f, 86.0f, 14.0f, 10.0f);
    }
    KeyAt(frame, "labelShard", 24.0f, 612.0f, 470.0f, 24.0f, 18.0f, "UI_ShardMods", HAlign::Left, kGold);
    // These end at 730 of the frame's 732, so anything added above has to take its height from
    // another section.
    p->shardStatsTMPs[0] = column("shardStatsTMP0", 28.0f, 636.0f, 230.0f, 94.0f, 14.0f, 12.0f);
    p->shardStatsTMPs[1] = column("shardStatsTMP1", 268.0f, 636.0f, 230.0f, 94.0f, 14.0f, 12.0f);
    return p;
}

SlotSelPnl* BuildSlotSelPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = ShellPanel<SlotSelPnl>(&canvas, "SlotSelPnl", frame, {460.0f, 440.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::GearSlotChoice);
    // Both arrays are read with the same index, 0 for the arm slot and 1 for the shard slot;
    // reorder them together, along with any code that reads the chosen index.
    const UiLabel names[2] = {UiLabel::GearArmSlotPlus, UiLabel::GearShardSlotPlus};
    const int icons[2] = {icon::kEmptyArm, icon::kShardSlot};
    for (int i = 0; i < 2; ++i) {
        Node* on = nullptr;
        auto* b =
            TapPlate<SlotSelBtn>(frame, "SlotSelBtn" + std::to_string(i),
                                 40.0f + 200.0f * static_cast<float>(i), 88.0f, 180.0f, 180.0f, 18.0f, on);
        b->onImg = on;
        Node* n = b->node();
        Icon(TopLeft(n, "Icon", 50.0f, 20.0f, 80.0f, 80.0f), icons[i]);
        LabelAt(n, "Label", 8.0f, 116.0f, 164.0f, 48.0f, 20.0f, names[i], HAlign::Center, kText);
        p->slotSelBtns.push_back(b);
    }
    p->desTMP = Caption(frame, "desTMP", 20.0f, 286.0f, 420.0f, 44.0f, 22.0f, HAlign::Center, kGold);
    ui::Text* label = nullptr;
    // Choosing a slot and confirming it are separate presses, so the confirm button is kept apart
    // from the choices.
    p->okBtn = GoldBtn(frame, "okBtn", 130.0f, 350.0f, 200.0f, 60.0f, label);
    ShowUiLabel(label, UiLabel::Ok);
    return p;
}

// --- inventory ---

InvPnl* BuildInvPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = TallPanel<InvPnl>(canvas, "InvPnl", frame, 90.0f, 732.0f);
    ShellTitle(frame, "TitleTMP", UiLabel::Items);
    p->closeBtn.push_back(CloseCross(frame));
    Node* tabs = TopLeft(frame, "catBtnContainer", 16.0f, 78.0f, 488.0f, 48.0f);
    p->catBtnContainer = tabs;
    // The order of the tabs is the order of catBtns, so a tab's index stands for its category.
    const UiLabel cats[3] = {UiLabel::ShopArms, UiLabel::GearWeapons, UiLabel::GearShards};
    for (int i = 0; i < 3; ++i) {
        // The tabs start at 0, 164 and 328, and the last ends at 484 of the container's 488.
        Node* n = TopLeft(tabs, ("CategoryBtn" + std::to_string(i)).c_str(), 164.0f * static_cast<float>(i),
                          0.0f, 156.0f, 48.0f);
        // An invisible image for the tab to be pressed on, since both of the plates inside it let
        // taps through.
        n->AddComponent<ui::Image>()->color = Color::Clear();
        n->AddComponent<ui::Button>();
        auto* c = n->AddComponent<CategoryBtn>();
        // The two looks are separate nodes over the same area, for the tab to show one or the
        // other. The label is made after both, so it lies over either.
        Node* on = Stretch(n, "_on");
        TapThroughPlate(on, kPlateLight.WithAlpha(1.0f), 12.0f);
        TapThroughPlate(TopLeft(on, "Rule", 20.0f, 42.0f, 116.0f, 4.0f), CategoryBtn::enabledColor, 2.0f);
        Node* off = Stretch(n, "_off");
        TapThroughPlate(off, kPlate, 12.0f);
        c->_on = on;
        c->_off = off;
        // Despite its name, iconImg holds the tab's caption, which is a text and not a picture.
        c->iconImg = LabelAt(n, "iconImg", 6.0f, 0.0f, 144.0f, 48.0f, 20.0f, cats[i], HAlign::Center, kText);
        p->catBtns.push_back(c);
    }
    // Both cards take the same place, so no more than one should be shown at a time. They start
    // hidden because nothing is selected yet.
    p->armEditBtn = BuildArmEditBtn(frame, "armEditBtn", 16.0f, 134.0f, 488.0f, 200.0f, false);
    p->wpnEditBtn = BuildArmEditBtn(frame, "wpnEditBtn", 16.0f, 134.0f, 488.0f, 200.0f, false);
    p->armEditBtn->node()->SetActive(false);
    p->wpnEditBtn->node()->SetActive(false);
    // Lies over the upper right corner of the card area and is made after the cards, so that it is
    // not covered by them. It starts hidden like the cards.
    Node* fav = TopLeft(frame, "favBtn", 450.0f, 140.0f, 48.0f, 48.0f);
    Plate(fav, kFrame, 24.0f);
    fav->AddComponent<ui::Button>();
    p->favBtn = fav->AddComponent<FavBtn>();
    // The filled and the hollow star share one place, and FavBtn is given both so it can show the
    // one that applies.
    Node* favOn = Stretch(fav, "onImg");
    LineText(favOn, 28.0f, HAlign::Center, kGold, true)->SetText("★");
    Node* favOff = Stretch(fav, "offImg");
    LineText(favOff, 28.0f, HAlign::Center, kMuted, true)->SetText("☆");
    p->favBtn->onImg = favOn;
    p->favBtn->offImg = favOff;
    fav->SetActive(false);

    ui::Text* label = nullptr;
    p->doUpgradeBtn = GoldBtn(frame, "doUpgradeBtn", 16.0f, 342.0f, 236.0f, 52.0f, label);
    // PlainBtn stretched this label over the whole button, so it is placed again to make room.
    PlaceTopLeft(label->node(), 12.0f, 0.0f, 108.0f, 52.0f);  // the price takes the right half
    label->node()->AddComponent<LocalizationTMP>("UI_Upgrade");
    p->upgradeCostTMP = Caption(p->doUpgradeBtn->node(), "upgradeCostTMP", 124.0f, 0.0f, 104.0f, 52.0f, 18.0f,
                                HAlign::Right, kInk);
    // Takes exactly the place of the upgrade button, so the two must not be shown together.
    p->doBreakBtn = PlainBtn(frame, "doBreakBtn", 16.0f, 342.0f, 236.0f, 52.0f, label, Color::Rgb(0x8A2E2E));
    ShowUiLabel(label, UiLabel::GearBreak);
    // The sort button has a parent of its own, so the whole control can be shown or hidden through
    // one node.
    Node* sort = TopLeft(frame, "_sort", 260.0f, 342.0f, 112.0f, 52.0f);
    p->_sort = sort;
    p->sortBtn = PlainBtn(sort, "sortBtn", 0.0f, 0.0f, 112.0f, 52.0f, label);
    // Saved before the next PlainBtn call points label at another button's text.
    p->sortTMP = label;
    ShowUiLabel(label, UiLabel::GearSort);
    p->bulkBreakBtn =
        PlainBtn(frame, "bulkBreakBtn", 380.0f, 342.0f, 124.0f, 52.0f, label, Color::Rgb(0x6A2430));
    label->node()->AddComponent<LocalizationTMP>("UI_BulkBreakTitle");
    p->creator = BuildInvBtnList(frame, "List", 16.0f, 404.0f, 488.0f, 316.0f);
    return p;
}

BulkBreakPnl* BuildBulkBreakPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = ShellPanel<BulkBreakPnl>(&canvas, "BulkBreakPnl", frame, {480.0f, 560.0f});
    Node* title = ShellTitle(frame, "TitleTMP", "");
    title->AddComponent<LocalizationTMP>("UI_BulkBreakTitle");
    p->closeBtn.push_back(CloseCross(frame));
    // The panel has two pages in one frame: the question, then the outcome. This one has a fixed
    // size, as the plate keeps its full height while it is shown.
    Node* confirm = TopLeft(frame, "_confirm", 0.0f, 0.0f, 480.0f, 560.0f);
    p->_confirm = confirm;
    KeyAt(confirm, "Des1", 30.0f, 110.0f, 420.0f, 40.0f, 22.0f, "UI_BulkBreakDes1", HAlign::Center, kText);
    KeyAt(confirm, "Des2", 30.0f, 160.0f, 420.0f, 40.0f, 22.0f, "UI_BulkBreakDes2", HAlign::Center, kText);
    ui::Text* des3 = KeyAt(confirm, "Des3", 30.0f, 220.0f, 420.0f, 90.0f, 22.0f, "UI_BulkBreakDes3",
                           HAlign::Center, kMuted);
    des3->settings.wrap = true;
    ui::Text* label = nullptr;
    p->doBulkBreakBtn = GoldBtn(confirm, "doBulkBreakBtn", 120.0f, 460.0f, 240.0f, 64.0f, label);
    ShowUiLabel(label, UiLabel::GearBreak);
    // The panel needs the frame itself, not only the pages, to change the height of the plate.
    p->frame = frame;
    Node* result = Stretch(frame, "_result");  // follows the plate as it is cut to the result
    p->_result = result;
    KeyAt(result, "CountCaption", 30.0f, 90.0f, 240.0f, 40.0f, 20.0f, "UI_BulkBreakCount");
    p->breakCountTMP =
        Caption(result, "breakCountTMP", 270.0f, 90.0f, 180.0f, 40.0f, 28.0f, HAlign::Right, kGold);
    KeyAt(result, "ResultCaption", 30.0f, 140.0f, 420.0f, 36.0f, 20.0f, "UI_BulkBreakResult");
    // One line comes in for each broken weapon, so the text may shrink to 8 before it overflows
    // its box.
    ui::Text* res = TextOn(TopLeft(result, "resultTMP", 30.0f, 180.0f, 420.0f, 350.0f), 16.0f, HAlign::Left,
                           VAlign::Top, kText);
    res->settings.autoSize = true;
    res->settings.minSize = 8.0f;
    res->settings.maxSize = 16.0f;
    p->resultTMP = res;
    ui::Button* ok = GoldBtn(result, "okBtn", 0.0f, 0.0f, 200.0f, 60.0f, label);
    RectTransform& okRect = ok->node()->rect();  // kept at the plate's foot
    // Anchors and pivot all sit at the bottom centre, so the button stays 28 above the foot
    // whatever height the plate is given. GoldBtn's 0, 0 position is replaced here, and only its
    // size is kept.
    okRect.anchorMin = okRect.anchorMax = okRect.pivot = {0.5f, 0.0f};
    okRect.anchoredPosition = {0.0f, 28.0f};
    ShowUiLabel(label, UiLabel::Ok);
    // Added to the close buttons beside the cross, so confirming the result closes the panel with
    // no handler of its own.
    p->closeBtn.push_back(ok);
    // Hidden from the start, so the panel opens on the question.
    result->SetActive(false);
    return p;
}

NewGearPnl* BuildNewGearPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = ShellPanel<NewGearPnl>(&canvas, "NewGearPnl", frame, {440.0f, 500.0f});
    ShellTitle(frame, "titleTMP", UiLabel::GearNewGear);
    TapThroughPlate(TopLeft(frame, "GearBg", 140.0f, 86.0f, 160.0f, 160.0f), kSlot, 20.0f);
    // The picture is inset by 10 in its square of 160, which is centred in the frame: 140 on
    // either side.
    p->gearImg = Icon(TopLeft(frame, "gearImg", 150.0f, 96.0f, 140.0f, 140.0f), 0);
    p->nameTMP = Caption(frame, "nameTMP", 30.0f, 258.0f, 380.0f, 44.0f, 26.0f, HAlign::Center, kText);
    // Starts at the top of its box, so a short description stays close to the name above it.
    ui::Text* des = TextOn(TopLeft(frame, "desTMP", 30.0f, 306.0f, 380.0f, 90.0f), 18.0f, HAlign::Center,
                           VAlign::Top, kMuted);
    des->settings.autoSize = true;
    des->settings.minSize = 10.0f;
    des->settings.maxSize = 18.0f;
    p->desTMP = des;
    ui::Text* label = nullptr;
    // The only close button here: this panel has no cross, so it must stay in the list for the
    // player to be able to leave.
    p->closeBtn.push_back(GoldBtn(frame, "CloseBtn", 120.0f, 412.0f, 200.0f, 60.0f, label));
    ShowUiLabel(label, UiLabel::Ok);
    return p;
}

}  // namespace

GearScreens* BuildGearScreens(Scene& scene, Node& canvas, ViewMgr* vm) {
    // The object goes beside the canvas when the canvas has a parent, and under it otherwise, so
    // it is normally not one of the panels' siblings.
    Node* host = canvas.parent() ? canvas.parent() : &canvas;
    auto* g = host->CreateChild("GearScreens")->AddComponent<GearScreens>();
    // The calls set the order of the panels under the canvas. The position editor covers the
    // equipment screen, and the inventory is opened from the editor, so each is built after the
    // one it has to appear over.
    g->eqpPnl = BuildEqpPnl(canvas);
    g->armEditPnl = BuildArmEditPnl(canvas);
    g->shardEditPnl = BuildShardEditPnl(canvas);
    g->totalStatsPnl = BuildTotalStatsPnl(canvas);
    g->invPnl = BuildInvPnl(canvas);
    g->shardPnl = BuildShardPnl(canvas);
    g->bulkBreakPnl = BuildBulkBreakPnl(canvas);
    g->newGearPnl = BuildNewGearPnl(canvas);
    g->slotSelPnl = BuildSlotSelPnl(canvas);
    // The managers must already be in the scene, as they are looked up only once, here. One that
    // is absent is skipped.
    if (PlayerMgr* pm = scene.FindObjectOfType<PlayerMgr>(true)) pm->screens = g;
    if (InvMgr* inv = scene.FindObjectOfType<InvMgr>(true)) inv->screens = g;
    if (vm) {
        // The hooks belong to the ViewMgr and may outlive these screens, so they hold a Ref and do
        // nothing once the object is gone. The panel pointers were set above, so the first two
        // hooks use them without a test.
        Ref<GearScreens> ref(g);
        vm->hooks.openEqp = [ref] {
            if (GearScreens* s = ref.get()) s->eqpPnl->Show();
        };
        vm->hooks.openInv = [ref] {
            // Plain viewing starts on weapons, with no position (-1), no item to compare with and
            // an empty callback. ArmEditPnl opens the same panel in select mode and fills in all
            // of these.
            if (GearScreens* s = ref.get())
                s->invPnl->SetPnl(InvMode::View, EqpType::Weapon, -1, nullptr, {});
        };
        vm->hooks.showNewGear = [ref](const std::shared_ptr<EqpAttr>& eqp) {
            if (GearScreens* s = ref.get()) s->ShowNewGear(eqp);
        };
        vm->hooks.setSlotSelPnl = [ref](std::function<void(int)> onSelect) {
            // The callback is moved along, not copied, as it is handed on just once.
            if (GearScreens* s = ref.get()) s->SetSlotSelPnl(std::move(onSelect));
        };
    }
    return g;
}

}  // namespace ad
