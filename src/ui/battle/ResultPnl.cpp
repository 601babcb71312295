/*
 * Fills the end-of-run panel, runs its timed count-up and takes the player back to town. A result
 * enters through ResultScreensPort, which hands it to ResultPnl::SetResult; that resets the
 * widgets and builds one sequence whose completion calls ShowPrompt. What a tap does depends on
 * state_, which SetResult, ShowPrompt, Hide and OnUncovered move on. The return has two halves:
 * OnCovered swaps the screens behind the fade, and OnUncovered sends the events afterwards.
 * BuildResultPnl creates the nodes and wires the pointers the rest uses.
 */
#include "masterdata/GameArt.h"
#include "ui/battle/ResultPnl.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "managers/DngnMgr.h"
#include "managers/PlayerMgr.h"
#include "managers/RunPorts.h"
#include "managers/SprMgr.h"
#include "services/AudioMgr.h"
#include "services/ColorMgr.h"
#include "services/UiLabels.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

// --- counters --------------------------------------------------------------

void ResultView::InitView() {
    if (resultTMP) resultTMP->SetText("");
}

// The tween is linked to this view's lifetime because it writes through a captured text pointer.
// With no text set the counter still runs for its duration, which keeps the sequence's timing.
Tween ResultView::SetView(int num, float duration) {
    ui::Text* t = resultTMP;
    return TweenService::Main()
        .Counter(
            0, num, duration,
            [t](const std::string& s) {
                if (t) t->SetText(s);
            },
            true)
        .SetLink(lifetimeToken());
}

namespace {

void ShowNode(Component* c, bool shown) {
    if (c) c->node()->SetActive(shown);
}

void SetText(ui::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace

// --- the screen --------------------------------------------------------------------------

std::string ResultPnl::BonusText(int bonusMoney) {
    return "+ " + FormatN0(bonusMoney);
}

void ResultPnl::OnStart() {
    if (_pnlBtn) _pnlBtn->onClick.Subscribe([this] { OnPnlBtn(); }).AddTo(lifetime());
}

// While the count runs, completing the sequence calls ShowPrompt, which sets Ready, so the next
// tap closes the panel.
void ResultPnl::OnPnlBtn() {
    if (state_ == ResultState::Returning) return;
    if (state_ == ResultState::Ready) {
        Hide();
        return;
    }
    // Counters to their totals, prompt and bonus; the punch and the first bonus write are
    // skipped.
    resultSeq.Complete();
    resultSeq.Kill();
}

void ResultPnl::SetResult(BattleResultType result, int money, int stone,
                          const std::vector<std::shared_ptr<EqpAttr>>& loots, bool firstClear,
                          int bonusMoney) {
    battleResultType = result;
    isFirstClear = firstClear;
    bonusMoney_ = bonusMoney;
    // The run's counters go: the result lists what they counted, and one left beside the
    // panel read as part of it.
    RunBattlePnl().InitDropCount();

    switch (result) {
        case BattleResultType::Flee:
            SetText(battleResultTMP, UiText(UiMsg::Retreat));
            break;
        case BattleResultType::Lose:
            SetText(battleResultTMP, UiText(UiMsg::Defeated));
            break;
        case BattleResultType::Win:
            SetText(battleResultTMP, UiText(UiMsg::StageComplete));
            break;
    }
    if (_defeatedUI) _defeatedUI->SetActive(result == BattleResultType::Lose);

    for (ResultView* v : resultViews)
        if (v) v->InitView();
    ShowNode(pressBtnTMP, false);
    ShowNode(_pnlBtn, true);
    SetText(bonusTMP, "");

    // The number of rows bounds the list: with five rows and seven items the last two are not
    // shown. A row past the end of loots, or with a null entry, is reset and hidden, so nothing of
    // an earlier result remains.
    for (std::size_t i = 0; i < invBtnList.size(); ++i) {
        ILootRow* row = invBtnList[i];
        if (!row) continue;
        const bool hasLoot = i < loots.size() && loots[i];
        if (hasLoot)
            row->SetBtn(loots[i], false, false, false);
        else
            row->InitBtn();
        row->ShowRow(hasLoot);
    }

    Show();
    state_ = ResultState::Counting;

    TweenService& tw = TweenService::Main();
    // An earlier result's sequence must not run on beside the new one: its callbacks would punch
    // the icons and show the prompt too early.
    resultSeq.Kill();
    resultSeq = tw.MakeSequence();
    // The timeline with both constants at 1 s: pause 0 to 1, bonus at 1, money 1 to 2, stones 2 to
    // 3, icon punch at 3, pause 3 to 4, then the prompt.
    resultSeq.AppendInterval(kWait);
    resultSeq.InsertCallback(kWait, [this] {
        if (bonusMoney_ > 0) SetText(bonusTMP, BonusText(bonusMoney_));
    });
    const int totals[2] = {money, stone};
    for (std::size_t i = 0; i < 2; ++i) {
        ResultView* v = i < resultViews.size() ? resultViews[i] : nullptr;
        // A missing view leaves a gap of the same length, so the punch, placed at a fixed 3 s,
        // still falls at the end of the counting.
        if (v)
            resultSeq.Append(v->SetView(totals[i], kCountTime));
        else
            resultSeq.AppendInterval(kCountTime);
    }
    resultSeq.InsertCallback(kWait + 2.0f * kCountTime, [this] {
        for (ILootRow* row : invBtnList)
            if (row && row->HasItem()) row->PunchIcon();
    });
    resultSeq.AppendInterval(kWait);
    resultSeq.SetLink(lifetimeToken()).OnComplete([this] { ShowPrompt(); });
}

// Reached by the sequence's own end and by a skipping tap. The bonus is written again for the
// skip, which passes over its callback; a bonus of zero or less leaves the line blank.
void ResultPnl::ShowPrompt() {
    ShowNode(pressBtnTMP, true);
    if (bonusMoney_ > 0) SetText(bonusTMP, BonusText(bonusMoney_));
    // A close already under way stays the close.
    if (state_ == ResultState::Counting) state_ = ResultState::Ready;
}

void ResultPnl::Hide() {
    // One way back: the fade and its events run once however often the close is asked for.
    if (state_ == ResultState::Returning) return;
    log::Info("[ResultPnl] Hide");
    // Set before the callbacks: without a view manager they run inside this call and end in
    // Hidden, which a later assignment would overwrite.
    state_ = ResultState::Returning;
    ShowNode(_pnlBtn, false);
    // Both callbacks hold the panel's token, so a fade that outlasts the panel does not call into
    // it.
    LifetimeToken alive = lifetimeToken();
    auto covered = [this, alive] {
        if (!alive.ended()) OnCovered();
    };
    auto uncovered = [this, alive] {
        if (!alive.ended()) OnUncovered();
    };
    if (ViewMgr* vm = ViewMgr::Inst()) {
        vm->DoFade(covered, uncovered);
    } else {
        log::Warn("[ResultPnl] no view manager: back to town without the fade");
        covered();
        uncovered();
    }
}

// Runs while the fade covers the screen, so the changes are not seen. The panel closes itself with
// HideImmediate, since Hide returns at once in the Returning state.
void ResultPnl::OnCovered() {
    if (PlayerMgr* pm = PlayerMgr::Inst()) pm->OnReturnToBase();
    ViewMgr* vm = ViewMgr::Inst();
    if (vm) vm->OnReturnToBase();
    if (auto* battle = dynamic_cast<PnlBase*>(&RunBattlePnl())) battle->HideImmediate();
    HideImmediate();
    if (vm && rewardAdIsReady && rewardAdIsReady()) vm->ShowSupplyBtn();
    if (AudioMgr* audio = AudioMgr::Inst()) audio->PlayBGM(0, false);
}

// Hidden is set first, so the panel leaves Returning even when there is no dungeon manager to send
// events.
void ResultPnl::OnUncovered() {
    state_ = ResultState::Hidden;
    DngnMgr* dm = DngnMgr::Inst();
    if (!dm) {
        log::Warn("[ResultPnl] no dungeon manager: no result events");
        return;
    }
    // A copy, so both events carry the same id even if a listener to the first changes the current
    // dungeon.
    const std::string id = dm->crntDngn.dngnID;
    dm->OnResultHide.OnNext(id);
    if (isFirstClear) dm->OnResultHideFirstClear.OnNext(id);
}

void ResultScreensPort::SetResult(BattleResultType result, int money, int stone,
                                  const std::vector<std::shared_ptr<EqpAttr>>& loots, bool isFirstClear,
                                  int bonusMoney) {
    if (!pnl) {
        log::Error("[ResultPnl] no result screen: the result is not shown");
        return;
    }
    pnl->SetResult(result, money, stone, loots, isFirstClear, bonusMoney);
}

void ResultScreensPort::ShowDngnName(const std::string& name) {
    if (ViewMgr* vm = ViewMgr::Inst()) vm->ShowDngnName(name);
}

// --- layout ------------------------------------------------------------------------------

namespace {

using gfx::Color;
using gfx::HAlign;
using palette::kFrame;
using palette::kGold;
using palette::kMuted;
using palette::kPlate;
using palette::kPlateLight;
using palette::kText;

constexpr Color kDim = Color(0.02f, 0.02f, 0.05f, 0.82f);  // darker than the shell's
constexpr Color kStone = Color::Rgb(0x7FD3E8);
constexpr int kLootRows = 5;

ResultView* Counter(Node* parent, const char* name, float y, int icon, UiLabel caption, Color figure) {
    Node* n = TopLeft(parent, name, 0.0f, y, 420.0f, 64.0f);
    TapThroughPlate(n, kPlate, 14.0f);
    Icon(TopLeft(n, "Icon", 14.0f, 8.0f, 48.0f, 48.0f), icon);
    ShowUiLabel(LineText(TopLeft(n, "Caption", 74.0f, 0.0f, 160.0f, 64.0f), 20.0f, HAlign::Left, kMuted),
                caption);
    auto* v = n->AddComponent<ResultView>();
    v->resultTMP =
        LineText(TopLeft(n, "resultTMP", 200.0f, 0.0f, 204.0f, 64.0f), 32.0f, HAlign::Right, figure, true);
    return v;
}

InvBtn* LootRow(Node* list, int i) {
    InvBtn* row = BuildInvBtn(list, "InvBtn" + std::to_string(i), 420.0f);
    // Rows step down by 70, and down is negative: row 0 lies at 0, row 4 at -280.
    row->node()->rect().anchoredPosition.y = -static_cast<float>(i) * 70.0f;
    return row;
}

}  // namespace

ResultPnl* BuildResultPnl(Node& parent) {
    Node* root = parent.CreateChild("ResultPnl");
    root->rect().StretchToParent();
    // The cover must be a direct child of parent, as a deeper node's sibling index means nothing
    // here. Taking the cover's index keeps the panel beneath it.
    if (Node* cover = parent.Find("Fade"); cover && cover->parent() == &parent)
        root->SetSiblingIndex(cover->siblingIndex());
    auto* cg = root->AddComponent<ui::CanvasGroup>();
    auto* pnl = root->AddComponent<ResultPnl>();
    pnl->_cg = cg;
    root->AddComponent<ResultScreensPort>()->pnl = pnl;

    TapThroughPlate(Stretch(root, "Dim"), kDim, 0.0f);
    Node* defeated = Stretch(root, "_defeatedUI");
    TapThroughPlate(defeated, Color(0.45f, 0.03f, 0.05f, 0.45f), 0.0f);
    defeated->SetActive(false);
    pnl->_defeatedUI = defeated;

    // Centred on the canvas: 30 + 480 + 30 across and 90 + 780 + 90 down. The rim is inset by 4 on
    // each side, which leaves the frame colour as a border.
    Node* bg = TopLeft(root, "Bg", 30.0f, 90.0f, 480.0f, 780.0f);
    TapThroughPlate(bg, kFrame, 24.0f);
    TapThroughPlate(TopLeft(bg, "Rim", 4.0f, 4.0f, 472.0f, 772.0f), kPlateLight, 20.0f);
    TapThroughPlate(TopLeft(bg, "Ribbon", 20.0f, 22.0f, 440.0f, 76.0f), kPlate, 16.0f);
    TapThroughPlate(TopLeft(bg, "Rule", 60.0f, 104.0f, 360.0f, 3.0f), kGold.WithAlpha(0.7f), 0.0f);
    pnl->battleResultTMP = LineText(TopLeft(bg, "battleResultTMP", 20.0f, 22.0f, 440.0f, 76.0f), 40.0f,
                                    HAlign::Center, kGold, true);

    Node* views = TopLeft(bg, "resultViews", 30.0f, 126.0f, 420.0f, 170.0f);
    // The order matters: SetResult gives index 0 the money and index 1 the stones.
    pnl->resultViews.push_back(Counter(views, "MoneyView", 0.0f, gfx::icon::kMoney, UiLabel::Money, kGold));
    pnl->resultViews.push_back(
        Counter(views, "StoneView", 104.0f, gfx::icon::kMagicStone, UiLabel::MagicStones, kStone));
    // Fits between the counters: the money line ends at y 190 (126 + 64), this spans 194 to 226,
    // and the stones start at 230. Its right edge, 230 + 204 = 434, matches the figures' 30 + 200
    // + 204.
    pnl->bonusTMP =
        LineText(TopLeft(bg, "bonusTMP", 230.0f, 194.0f, 204.0f, 32.0f), 22.0f, HAlign::Right, kGold);

    ShowUiLabel(
        LineText(TopLeft(bg, "LootCaption", 34.0f, 312.0f, 412.0f, 32.0f), 22.0f, HAlign::Left, kMuted, true),
        UiLabel::Loot);
    Node* list = TopLeft(bg, "invBtnList", 30.0f, 350.0f, 420.0f, 346.0f);
    for (int i = 0; i < kLootRows; ++i) pnl->invBtnList.push_back(LootRow(list, i));

    pnl->pressBtnTMP = ShowUiLabel(LineText(TopLeft(bg, "pressBtnTMP", 20.0f, 712.0f, 440.0f, 48.0f), 26.0f,
                                            HAlign::Center, kText, true),
                                   UiLabel::TapToContinue);

    // Over everything, so every tap on the screen reaches it.
    Node* tap = Stretch(root, "_pnlBtn");
    auto* tapImg = tap->AddComponent<ui::Image>();
    tapImg->color = Color::Clear();
    pnl->_pnlBtn = tap->AddComponent<ui::Button>();
    pnl->_pnlBtn->pressedScale = 1.0f;

    root->SetActive(false);
    return pnl;
}

}  // namespace ad
