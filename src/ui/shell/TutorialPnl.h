#pragma once
// The tutorial list the settings panel opens: one button per tutorial, titled with the text
// of "Tuto_" + the entry's name; a press queues that tutorial's pages.
//
//   TutorialPnl* list = BuildTutorialPnl(*canvas);   // hidden; under the dialog it opens
//   TutorialMgr::Inst()->tutorialPnl = list;
//
// Paths: TutorialPnl/Bg/{TitleTMP,TutorialBtn<i>/titleTMP,CloseBtn}.
#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "ui/kit/BtnBase.h"
#include "ui/kit/PnlBase.h"

namespace ad {

class TutorialBtn : public BtnBase {
  public:
    ui::Text* titleTMP = nullptr;
};

class TutorialPnl : public PnlBase {
  public:
    std::vector<TutorialBtn*> tutorialBtns;

    // Button i's title: the text of "Tuto_" + the name of TutorialType i (its index past the
    // last entry).
    void InitTutorialBtns();
    static std::string TitleKey(int index);

  protected:
    void OnStart() override;
};

// Builds the list under parent (the canvas), hidden, with one button per TutorialType.
TutorialPnl* BuildTutorialPnl(Node& parent);

}  // namespace ad
