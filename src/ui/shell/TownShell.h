#pragma once
// The main scene's interface root: the town view with its header (money, stones, settings),
// the footer tabs and the sortie button, the supply button, and the shell's panels
// (settings, credits, events, the town menu, the dialog, the toasts, the fade and the
// loading cover), all under "Main/Canvas", wired into a ViewMgr at "Main/ViewMgr".
//
//   scene.Build([](Scene& s) {
//       CreateGameManagers(s);   // first: the game manager's start runs the start-up
//       BuildTownShell(s);
//   });
//
// Paths a script or another screen reaches (all under Main/Canvas):
//   HeaderPnl/MoneyBtn/MoneyTMP, HeaderPnl/StoneBtn/StoneTMP, HeaderPnl/CogBtn,
//   FooterPnl/{ShopBtn,LvUpBtn,MapBtn,EqpBtn,InvBtn} (each with Icon, Label, Lock, Badge),
//   SupplyBtn, TaskBtn, TaskPnl, RiskPnl (ui/tasks/TaskPnl.h), DngnNameMsgPnl, MsgPnl/bgImg/msgTMP,
//   DialogPnl/Bg/{titleTMP,msgTMP,CloseBtn}, SettingsPnl/Bg/{BgmSlider,SfxSlider,ShowTutorialBtn,CloseBtn},
//   TalkPnl, CreditPnl, TutorialPnl/Bg/{TutorialBtn<i>/titleTMP,CloseBtn}, EventPnl, TownPnl, InnPnl,
//   SmithPnl, ShopPnl and LvUpPnl (the Shop and LvUp tabs' screens, see ShopPnl.h and LvUpPnl.h), Fade,
//   LoadingPnl. The tutorial manager is "Main/TutorialMgr".
// With the map manager in the scene, the shell is its views and its talk screen; the
// sortie button (FooterPnl/MapBtn) is left for the map screen to take as openMapBtn.
#include "engine/core/Scene.h"

namespace ad {

class ViewMgr;

// Builds the shell under a new root "Main"; returns its view manager. The loading cover is
// handed to the game manager when the scene has one.
ViewMgr* BuildTownShell(Scene& scene);

// A main scene for headless play and screenshots (`--demo town`): the game managers, the
// text and sound services and the shell; a new game opens with the opening story.
void BuildTownShellDemo(Scene& scene);

}  // namespace ad
