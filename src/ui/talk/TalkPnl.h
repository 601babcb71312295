#pragma once
// The story talk player: two portraits, a name box and a typed text box (or the cinematic
// text view), a title card and top bar, an item picture, a full-screen flash and the
// portrait effects. A talk is queued as steps, then the panel opens and plays them on taps.
//
//   TalkPnl* pnl = BuildTalkPnl(*canvas);      // the laid-out panel (TalkLayout.h)
//   pnl->InitTalk();
//   pnl->SetTalker(1, 0, true);
//   pnl->SetTalk(Talk(1, "Hello?"));
//   pnl->SetTitle("Conversation", "Prologue");
//   pnl->SetTalkMode(TalkMode::Normal, true);  // opens and types the first line
//   pnl->GoNext();                             // a tap: finishes the typing; the next plays on
//
// Timed advances belong to the step that set them: a tap that plays on cancels them, and
// one whose step is no longer current does nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/render/Color.h"
#include "engine/ui/Widgets.h"
#include "ui/kit/PnlBase.h"
#include "ui/talk/Talk.h"

namespace ad {

// The item picture that rises in and sinks out.
class TalkItem : public Component {
  public:
    static constexpr float kMoveTime = 0.4f;
    static constexpr float kDrop = -16.0f;  // local y of the frame when out

    Node* _thisObj = nullptr;
    ui::CanvasGroup* _cg = nullptr;
    Node* _bg = nullptr;  // the moving frame
    ui::Image* itemImg = nullptr;
    Sequence seq;

    void Show(int sprite);
    void Hide();
};

class TalkPnl : public PnlBase {
  public:
    static constexpr int kPortraits = 2;
    static constexpr float kPortraitTintTime = 0.4f;
    static constexpr float kFlashInTime = 0.4f;
    static constexpr float kFlashOutTime = 0.8f;
    static constexpr float kFlashStep = 1.0f;
    static constexpr float kWhiteoutTime = 2.0f;
    static constexpr float kWhiteoutFadeTime = 1.0f;
    static constexpr float kDisappearTime = 1.0f;
    static constexpr float kWelcomeDialogDelay = 1.0f;
    static constexpr const char* kWelcomeMapID = "m1_0";
    static constexpr const char* kWelcomeTitle = "UI_LetsGoToDngnTitle";
    static constexpr const char* kWelcomeMsg = "UI_LetsGoToDngn1";

    static constexpr gfx::Color enabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr gfx::Color disabledColor{0.3137f, 0.3137f, 0.3137f, 1.0f};

    TalkPnl();

    // --- views, set when the panel is laid out --------------------------------------
    Node* _trn = nullptr;
    ui::CanvasGroup* _titleTopCg = nullptr;
    std::function<void()> callback;
    Node* _title = nullptr;
    ui::Button* nextBtn = nullptr;
    ui::Text* nameTMP = nullptr;
    ui::Text* talkTMP = nullptr;
    ui::Text* talkLabelTMP = nullptr;
    ui::Text* talkTitleTMP = nullptr;
    ui::Text* topTalkLabelTMP = nullptr;
    ui::Text* topTalkTitleTMP = nullptr;
    std::vector<ui::Image*> charImgs;
    std::vector<Talker> talkerList;
    std::vector<ui::CanvasGroup*> charCGs;
    std::vector<ui::Image*> charCyberFxImg;
    std::vector<ui::ColorEffect*> charEffects;
    std::deque<Talk> talkQueue;
    Tween talkTwn;
    std::optional<Talk> crntTalk;
    TalkItem* _item = nullptr;
    Node* _normal = nullptr;
    Node* _cinema = nullptr;
    ui::Text* cinemaTalkTMP = nullptr;
    ui::CanvasGroup* _flash = nullptr;
    Tween flashTwn;
    Tween whiteoutTwn;
    Tween particleTwn;
    Tween gonextTwn;
    ui::ParticleBurst* _particle = nullptr;
    ui::Image* nameBg = nullptr;
    ui::Image* talkBg = nullptr;
    ui::Image* darkBg = nullptr;
    gfx::Color normalCharCol = enabledColor;
    gfx::Color normalBgCol{0.0f, 0.0f, 0.0f, 0.8f};
    gfx::Color normalPanelCol{0.1f, 0.1f, 0.14f, 1.0f};
    gfx::Color normalTextCol = gfx::Color::White();
    gfx::Color sepiaCharCol{0.85f, 0.72f, 0.55f, 1.0f};
    gfx::Color sepiaCharDisabledCol{0.35f, 0.28f, 0.2f, 1.0f};
    gfx::Color sepiaBgCol{0.33f, 0.23f, 0.12f, 0.9f};
    gfx::Color sepiaPanelCol{0.29f, 0.22f, 0.15f, 1.0f};
    gfx::Color sepiaTextCol{0.96f, 0.9f, 0.78f, 1.0f};
    float TEXT_SPD = 30.0f;

    // What the end steps ask of the game; null: the scene's view ports and map (see Talk.h).
    ITalkHost* host = nullptr;
    // The language of speaker names and looked-up texts; unset: the game's current one.
    std::optional<int> textLang;
    // Told true when the talk opens and false when it closes (what it covers may hide under it).
    std::function<void(bool shown)> onShown;

    TalkMode talkMode() const { return _talkMode; }
    bool IsNormalMode() const { return _talkMode == TalkMode::Normal; }
    bool IsSepiaMode() const { return _talkMode == TalkMode::Sepia; }
    bool IsCinemaMode() const { return _talkMode == TalkMode::Cinematic; }
    // A white-out is under way (taps do nothing).
    bool WhiteoutPlaying() const { return whiteoutTwn.IsActive(); }
    // A line is being typed.
    bool Typing() const { return talkTwn.IsActive(); }

    // --- building the queue ---------------------------------------------------------
    void InitTalk();
    void SetTalk(Talk talk);
    void SetTalker(int talkerID, int pos, bool isVisible);
    void ChangeTalker(int talkerID, int pos, bool isVisible);
    void ShowItem(int itemID, bool isVisible);
    void SetFlash(bool isVisible);
    void SetBlink(int pos);
    void SetCharWhiteout(int pos);
    void SetCharDisappear(int pos, bool isImmediate);
    void SetCredit();
    void SetWelcome();
    void SetTitle(const std::string& label, const std::string& title);
    void SetTalkMode(TalkMode mode, bool withShow);

    // --- playing --------------------------------------------------------------------
    void GoNext();
    void ShowNext(bool withAnim = true);
    void SetTalkTMP(const std::string& text, bool withAnim);
    void DoFlash(bool isOn);
    void DoCharBlink(int index);
    void DoCharWhiteout(int index);
    void DoCharDisappear(int index);

    std::string GetTalkData(std::string_view key) const;
    void DebugSepiaTest();

    // Steps played since the panel was made (a timed advance keeps the one it belongs to).
    std::uint64_t stepSerial() const { return stepSerial_; }

  protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;

  private:
    int Lang() const;
    std::string TalkerName(int talkerID) const;
    void UpdatePortrait(int talkerID, int pos, bool isVisible);
    void PlayLine(const Talk& talk);
    void Recolor();
    // GoNext after `seconds` (unscaled), for the step now playing only.
    void AdvanceLater(float seconds);
    void CancelAdvance();
    void AutoNext(std::uint64_t serial);
    ITalkHost& Host();
    bool ValidPos(int pos, const char* what) const;

    TalkMode _talkMode = TalkMode::Normal;
    std::vector<Tween> charColorTwn_;
    Tween welcomeTwn_;
    Tween cgFadeTwn_;  // the white-out's fade of the portrait
    std::uint64_t stepSerial_ = 0;
};

}  // namespace ad
