#pragma once
// The supply gift: money and magic stones that grow with the party's level, paid for
// watching a rewarded video ad. After the ad pays, the gift is credited, the panel shows
// what was received and the supply button goes until the next return to town with an ad
// ready.
//
//   supply->SetPnl(PlayerMgr::Inst()->GetSupplyMoney(), PlayerMgr::Inst()->GetSupplyStone());
//
// The gift pays at most once per opening, however many rewards come in.
// Paths: SupplyPnl/Bg/{titleTMP, _bg/{desTMP, Money/resultTMP, Stone/resultTMP, WatchAdBtn},
// _result/{resultTMP, Money/resultTMP, Stone/resultTMP, OkBtn}, CloseBtn}.
#include <vector>

#include "engine/ui/Widgets.h"
#include "ui/kit/PnlBase.h"
#include "ui/battle/ResultPnl.h"

namespace ad {

class SupplyPnl : public PnlBase {
  public:
    static constexpr float kOfferCount = 0.4f;     // the offer counters
    static constexpr float kReceivedCount = 0.2f;  // the received counters

    ui::Text* titleTMP = nullptr;
    ui::Text* desTMP = nullptr;
    std::vector<ResultView*> resultViews;          // 0 money, 1 stones
    std::vector<ResultView*> receivedResultViews;  // 0 money, 1 stones
    ui::Button* watchAdBtn = nullptr;
    Node* _bg = nullptr;
    Node* _result = nullptr;
    ui::Text* resultTMP = nullptr;
    int money = 0;
    int stone = 0;

    void SetPnl(int money, int stone);
    // What the rewarded ad pays.
    void OnReward();

  protected:
    void OnStart() override;

  private:
    static void Count(const std::vector<ResultView*>& views, int money, int stone, float duration);
    bool paid_ = true;  // nothing to pay before the first opening
};

SupplyPnl* BuildSupplyPnl(Node& canvas);

}  // namespace ad
