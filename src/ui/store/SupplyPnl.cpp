/*
 * Offers the supply gift and credits it after a rewarded ad. SetPnl stores the offered amounts,
 * clears paid_ and shows the offer page. The ad button leads to OnReward, which pays once, fills
 * the received counters and swaps _bg for _result. The stored amounts are what gets paid, so they
 * must stay unchanged between the opening and the reward.
 */
#include "ui/store/SupplyPnl.h"

#include "engine/core/Log.h"
#include "managers/PlayerActions.h"
#include "monetization/AdMgr.h"
#include "services/LocalizationTMP.h"
#include "ui/kit/ShellKit.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

using gfx::HAlign;
using gfx::VAlign;

void SupplyPnl::Count(const std::vector<ResultView*>& views, int m, int s, float duration) {
    const int amounts[] = {m, s};
    // Views are matched to amounts by position, money first and stones second. Missing or null
    // views are skipped and any beyond the second are ignored.
    for (std::size_t i = 0; i < views.size() && i < 2; ++i) {
        if (!views[i]) continue;
        views[i]->InitView();
        views[i]->SetView(amounts[i], duration);
    }
}

void SupplyPnl::SetPnl(int m, int s) {
    money = m;
    stone = s;
    // Allows one payment for this opening; without it OnReward would refuse every reward.
    paid_ = false;
    Count(resultViews, money, stone, kOfferCount);
    // An earlier opening may have ended on the result page, so both pages are set back.
    if (_bg) _bg->SetActive(true);
    if (_result) _result->SetActive(false);
    Show();
}

void SupplyPnl::OnStart() {
    if (!watchAdBtn) return;
    watchAdBtn->onClick
        .Subscribe([this] {
            AdMgr* ads = AdMgr::Inst();
            if (!ads) return;
            // The reward may arrive after the panel is gone, so the callback holds a Ref and
            // checks it instead of capturing this.
            ads->ShowRewardAd([ref = Ref<SupplyPnl>(this)] {
                if (SupplyPnl* p = ref.get()) p->OnReward();
            });
        })
        .AddTo(lifetime());
}

void SupplyPnl::OnReward() {
    if (paid_) {
        log::Info("[SupplyPnl] the gift of this opening is already paid");
        return;
    }
    // Marked before the gift is credited, so a further reward arriving meanwhile already finds it
    // paid.
    paid_ = true;
    const SupplyOutcome o = actions::GiveSupply(money, stone);
    // Shows the amounts the action reports, not the ones offered.
    Count(receivedResultViews, o.money, o.stone, kReceivedCount);
    if (_bg) _bg->SetActive(false);
    if (_result) _result->SetActive(true);
    if (ViewMgr* vm = ViewMgr::Inst()) vm->HideSupplyBtn();
}

namespace {

// An icon and a counter, centred on a plate.
ResultView* Counter(Node* parent, const char* name, float y, int icon) {
    Node* row = Box(parent, name, {0.5f, 1.0f}, {0.0f, y}, {300.0f, 64.0f});
    TapThroughPlate(row, palette::kPlate, 16.0f);
    Icon(Box(row, "Icon", {0.0f, 0.5f}, {40.0f, 0.0f}, {44.0f, 44.0f}), icon);
    auto* v = row->AddComponent<ResultView>();
    // The text is 200 wide and centred 116 from the plate's right edge, so it ends 116 - 100 = 16
    // inside it. The icon reaches 62 from the left and the text starts at 84.
    v->resultTMP = ShellText(Box(row, "resultTMP", {1.0f, 0.5f}, {-116.0f, 0.0f}, {200.0f, 52.0f}), "", 32.0f,
                             HAlign::Right, VAlign::Middle, palette::kText);
    v->resultTMP->settings.bold = true;
    v->resultTMP->settings.wrap = false;
    return v;
}

ui::Text* Caption(Node* parent, const char* name, const char* key, float y, float h, float size,
                  gfx::Color c) {
    ui::Text* t =
        LangLabel(Box(parent, name, {0.5f, 1.0f}, {0.0f, y}, {400.0f, h}), key, size, HAlign::Center, c);
    return Shrinking(t, 12.0f);
}

}  // namespace

SupplyPnl* BuildSupplyPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = ShellPanel<SupplyPnl>(&canvas, "SupplyPnl", frame, {460.0f, 560.0f});
    Node* title = ShellTitle(frame, "titleTMP", "");
    p->titleTMP = title->GetComponent<ui::Text>();
    title->AddComponent<LocalizationTMP>("UI_SupplyTitle");

    p->_bg = Stretch(frame, "_bg");
    p->desTMP = Caption(p->_bg, "desTMP", "UI_SupplyDes", -100.0f, 80.0f, 24.0f, palette::kText);
    // Money is pushed before stones, the order in which Count hands out the amounts; the received
    // counters below follow it too.
    p->resultViews.push_back(Counter(p->_bg, "Money", -196.0f, gfx::icon::kMoney));
    p->resultViews.push_back(Counter(p->_bg, "Stone", -272.0f, gfx::icon::kMagicStone));
    ui::Text* label = nullptr;
    p->watchAdBtn = GoldButton(p->_bg, "WatchAdBtn", {0.5f, 0.0f}, {0.0f, 76.0f}, {300.0f, 72.0f}, label);
    label->settings.wrap = false;
    Shrinking(label, 14.0f);
    ShowUiLabel(label, UiLabel::WatchAd);

    p->_result = Stretch(frame, "_result");
    p->resultTMP = Caption(p->_result, "resultTMP", "UI_YouGotSupply", -110.0f, 60.0f, 28.0f, palette::kGold);
    p->receivedResultViews.push_back(Counter(p->_result, "Money", -196.0f, gfx::icon::kMoney));
    p->receivedResultViews.push_back(Counter(p->_result, "Stone", -272.0f, gfx::icon::kMagicStone));
    ui::Text* ok = nullptr;
    // The result page's button joins the same closeBtn list as the corner cross, so both close the
    // panel.
    p->closeBtn.push_back(GoldButton(p->_result, "OkBtn", {0.5f, 0.0f}, {0.0f, 76.0f}, {220.0f, 64.0f}, ok));
    ShowUiLabel(ok, UiLabel::Ok);
    p->_result->SetActive(false);

    p->closeBtn.push_back(CloseCross(frame));
    return p;
}

}  // namespace ad
