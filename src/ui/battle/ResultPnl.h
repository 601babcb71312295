#pragma once
// The screen that ends every dungeon run: the outcome, the money and stones counted up, the
// loot, and on a tap the way back to town behind the screen fade, after which the dungeon
// manager's result events go out.
//
//   ResultPnl* result = BuildResultPnl(*canvas);   // under the fade, hidden; the run finds its port
//   result->SetResult(BattleResultType::Win, 1200, 3, loots, true, 500);
//
// Taps: during the count-up a tap finishes it at once (the icon punch and the first bonus
// write are skipped); once the prompt shows a tap returns to town. The return runs once: a
// second tap or close button during the fade does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "managers/RunPorts.h"
#include "model/EqpAttr.h"
#include "model/Enums.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/InvBtn.h"
#include "ui/kit/PnlBase.h"

namespace ad {

// One counter line of the screen.
class ResultView : public Component {
  public:
    ui::Text* resultTMP = nullptr;

    void InitView();
    // Counts the text from 0 to num with group separators.
    Tween SetView(int num, float duration);
};

// The loot rows are the inventory's row view.
using ResultLootRow = InvBtn;

// Counting (taps skip) -> Ready (a tap closes) -> Returning (fade running) -> Hidden.
AD_ENUM(ResultState, Hidden, Counting, Ready, Returning)

class ResultPnl : public PnlBase {
  public:
    static constexpr float kWait = 1.0f;       // before the money, and after the loot punch
    static constexpr float kCountTime = 1.0f;  // each counter

    ui::Text* battleResultTMP = nullptr;
    ui::Text* bonusTMP = nullptr;
    ui::Text* pressBtnTMP = nullptr;
    std::vector<ResultView*> resultViews;  // 0 money, 1 stones
    std::vector<ILootRow*> invBtnList;
    ui::Button* _pnlBtn = nullptr;
    Sequence resultSeq;
    bool isFirstClear = false;
    Node* _defeatedUI = nullptr;
    BattleResultType battleResultType = BattleResultType::Win;

    // Whether a rewarded ad is loaded (the supply button shows on the way back); empty: none.
    std::function<bool()> rewardAdIsReady;

    void SetResult(BattleResultType result, int money, int stone,
                   const std::vector<std::shared_ptr<EqpAttr>>& loots, bool isFirstClear, int bonusMoney);
    // The way back to town (the panel does not fade itself).
    void Hide() override;
    void OnPnlBtn();
    ResultState state() const { return state_; }

  protected:
    void OnStart() override;

  private:
    static std::string BonusText(int bonusMoney);
    void ShowPrompt();
    void OnCovered();
    void OnUncovered();

    int bonusMoney_ = 0;
    ResultState state_ = ResultState::Hidden;
};

// The run's screens port for the result screen, on the panel's node (the run finds ports on
// hidden nodes too).
class ResultScreensPort : public Component, public IRunScreens {
  public:
    ResultPnl* pnl = nullptr;

    void SetResult(BattleResultType result, int money, int stone,
                   const std::vector<std::shared_ptr<EqpAttr>>& loots, bool isFirstClear,
                   int bonusMoney) override;
    bool ResultPnlIsActive() const override { return pnl && pnl->IsActive(); }
    void ShowDngnName(const std::string& name) override;  // the view manager's banner
};

// Lays the screen out for the 540x960 canvas under parent, hidden, just below the fade cover
// ("Fade") when the parent has one, with its port beside the panel. Five loot rows.
ResultPnl* BuildResultPnl(Node& parent);

}  // namespace ad
