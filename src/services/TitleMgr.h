#pragma once
// The title scene: the start button loads the main scene in the background behind a
// loading bar and switches to it once loaded; the privacy button opens the policy page;
// the version label reads "ver " and the app's version.
//
//   app.scenes().Register("Title", [&](Scene& s) { BuildTitleScene(s, links.privacyPolicyUrl); });
//   TitleMgr::openUrl = [&](const std::string& url) { opened = url; return true; };   // tests
//
// A link that cannot be opened says so above the privacy button for a few seconds.
//
// Paths a script reaches: Title/Canvas/StartBtn, Title/Canvas/PrivacyBtn,
// Title/Canvas/LinkMsgTMP, Title/Canvas/VerTMP, Title/Canvas/LoadingPnl, Title/Canvas/LoadingPnl/ProgressBar.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteLists.h"
#include "engine/ui/Widgets.h"
#include "services/LangMgr.h"

namespace ad {

class TitleMgr : public Component {
  public:
    static constexpr const char* kMainScene = "Main";
    // The bar stops here until the activation (a finished load held back reports 0.9).
    static constexpr float kHeldProgress = 0.9f;
    static constexpr double kActivationDelay = 0.2;
    static constexpr double kLinkMsgSeconds = 4.0;

    NodeRef loadingPnl;
    Ref<ui::Button> startBtn;
    Ref<ui::Text> verTMP;
    Ref<ui::Slider> progressBar;
    Ref<ui::Button> privacyBtn;
    Ref<ui::Text> linkMsgTMP;
    std::string privacyPolicyURL;

    // How links are opened: the device's browser through SDL (never a shell).
    static std::function<bool(const std::string&)> openUrl;

    void showPrivacyPolicy();
    // Shows the loading panel, loads "Main" held at 0.9, then lets it in 0.2 s later.
    Routine LoadMain();
    // Authoring aid: fills each field from the children (inactive ones too) named like it.
    void FindUIParts();
    bool loading() const { return loading_; }

  protected:
    void Start() override;

  private:
    void SetBar(float v);
    bool loading_ = false;
    int linkMsgs_ = 0;  // the last message shown hides; an earlier one's timer does nothing
};

// The title canvas under a root "Title" with its TitleMgr; returns the manager.
TitleMgr* BuildTitleScene(Scene& scene, const std::string& privacyPolicyUrl);
// The pictures the title shows and the sizes they are drawn at, to be made ahead of its first
// frame.
std::vector<gfx::SpriteAhead> TitlePictures();
// The letters of the title's texts in that language, to be drawn while the faces open.
std::vector<gfx::LetterAhead> TitleLetters(LangType lang);

}  // namespace ad
