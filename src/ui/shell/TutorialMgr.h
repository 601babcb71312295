#pragma once
// Short chains of help dialogs at fixed moments of the game: the battles of the first three
// stages until they are cleared, three early first clears, the third arm position, the
// second shard slot, the first break and the first mutation; the help buttons of three
// screens and the tutorial list (TutorialPnl) replay them.
//
//   TutorialMgr::Inst()->ShowTutorialByID(TutorialType::Buff);   // five pages queued
//   TutorialMgr::Inst()->HelpDPS();
//
// It saves nothing: every trigger reads state that others save (map clears, capacities,
// break and mutation totals). A chain that interrupts a battle stops its clock and lifts the
// stop through the dialog panel's one-shot end action, once the last queued page is closed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Enums.h"
#include "toolkit/Singleton.h"

namespace ad {

class MapPnl;
class TutorialPnl;

class TutorialMgr : public Singleton<TutorialMgr> {
  public:
    // One page: a title key and a message key of the text table.
    using Page = std::pair<std::string_view, std::string_view>;

    TutorialPnl* tutorialPnl = nullptr;  // the tutorial list; set in the scene
    MapPnl* mapPnl = nullptr;            // the map screen of the area reveal; null: the map manager's

    // A run's first step. True when it showed a chain (the battle then waits for its end).
    bool TutorialOnBattleStart(const std::string& dngnID);
    // After a first clear has returned to town; true for the three stages that have a chain.
    bool TutorialOnResultHide(const std::string& dngnID);
    void TutorialOnGetArmSlot(int count);
    void TutorialOnGetShardSlot(int count);
    void TutorialOnBreak(int count);
    void TutorialOnMutation(int count);
    // The chain of a tutorial-list entry (a TutorialType value); any other value shows nothing.
    void ShowTutorialByID(int type);
    void ShowTutorialByID(TutorialType type) { ShowTutorialByID(static_cast<int>(type)); }

    // The help buttons of the equipment screen, the total-stats panel and the position editor.
    void HelpBestEquipment();
    void HelpGlobalMod();
    void HelpDPS();

    // The pages of a tutorial-list entry; empty for any other value.
    static std::vector<Page> ChainOf(int type);

    // The area reveal after the first clear of "d1_5": button 2 of area page 0.
    static constexpr int kRevealArea = 0;
    static constexpr int kRevealBtn = 2;

  protected:
    void Start() override;

  private:
    static void Queue(const std::vector<Page>& pages);
    MapPnl* RevealMap() const;
};

}  // namespace ad
