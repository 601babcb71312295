/*
 * Queues the steps of a talk and plays them on taps and timers. The Set and Change calls, ShowItem
 * and the like just append Talk records; showing the panel calls GoNext, which hands the front
 * record to ShowNext. Instant steps call GoNext again from inside ShowNext, so one tap can run
 * through several until a line, a timed step, the credits or the welcome stops the chain. Timed
 * steps continue through AdvanceLater and AutoNext, guarded by a step serial. InitTalk empties the
 * queue, so it must come before the first step is added.
 */
#include "ui/talk/TalkPnl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RichText.h"
#include "masterdata/GameArt.h"
#include "managers/MapMgr.h"
#include "managers/ViewPorts.h"
#include "masterdata/MasterTalkerDB.h"
#include "model/Texts.h"
#include "services/LangMgr.h"

namespace ad {

namespace {

// Without a view manager: the scene's view ports and map; the credits cannot open.
class SceneTalkHost final : public ITalkHost {
  public:
    bool CheckMapIsCleared(std::string_view mapID) override {
        // Looked up on every call, so no pointer to an old scene is kept. Without a scene or map
        // the answer is false, which lets the welcome dialog open.
        Scene* scene = Scene::Current();
        MapMgr* map = scene ? scene->FindObjectOfType<MapMgr>() : nullptr;
        return map && map->CheckMapIsCleared(std::string(mapID));
    }
    void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) override {
        View().ShowDialogByLangID(titleLangID, msgLangID);
    }
    void ShowCredit() override { log::Warn("[TalkPnl] no credit panel to open"); }
};

}  // namespace

// --- TalkItem ----------------------------------------------------------------------------

void TalkItem::Show(int sprite) {
    // Must come before the node is activated: a Hide still running finishes here and its callback
    // switches the node off, which would otherwise undo this Show.
    seq.Complete();
    if (!_thisObj || !_bg || !_cg) return;
    if (itemImg) itemImg->SetSprite(gfx::SpriteListId::TalkItem, sprite);
    // Starts displaced by kDrop and transparent, then slides to y 0 while fading in.
    _bg->SetLocalPosition({0.0f, kDrop});
    _cg->alpha = 0.0f;
    _thisObj->SetActive(true);
    TweenService& tw = TweenService::Main();
    Node* bg = _bg;
    ui::CanvasGroup* cg = _cg;
    seq = tw.MakeSequence();
    // The setter reads x afresh and changes y alone.
    seq.Append(tw.To([bg] { return bg->localPosition().y; },
                     [bg](float y) {
                         bg->SetLocalPosition({bg->localPosition().x, y});
                     },
                     0.0f, kMoveTime))
        .Join(tw.To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 1.0f, kMoveTime));
    seq.SetLink(lifetimeToken());
}

void TalkItem::Hide() {
    seq.Complete();
    if (!_thisObj || !_bg || !_cg) return;
    // No start values are set: the tweens begin from the current y and alpha and reverse what Show
    // did.
    TweenService& tw = TweenService::Main();
    Node* bg = _bg;
    Node* obj = _thisObj;
    ui::CanvasGroup* cg = _cg;
    seq = tw.MakeSequence();
    seq.Append(tw.To([bg] { return bg->localPosition().y; },
                     [bg](float y) {
                         bg->SetLocalPosition({bg->localPosition().x, y});
                     },
                     kDrop, kMoveTime))
        .Join(tw.To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 0.0f, kMoveTime));
    // The node is switched off after the fade, not before, or the fade would not be seen.
    seq.SetLink(lifetimeToken()).OnComplete([obj] { obj->SetActive(false); });
}

// --- TalkPnl: building the queue -----------------------------------------------------------

TalkPnl::TalkPnl() : charColorTwn_(kPortraits) {}

// A language set on the panel goes before the game's current one.
int TalkPnl::Lang() const {
    return textLang ? *textLang : texts::CrntLang();
}

std::string TalkPnl::TalkerName(int talkerID) const {
    // Talker 10 is looked up as "tk10".
    const std::string key = "tk" + std::to_string(talkerID);
    const MasterTalkerDBRow* row = MasterTalkerDBData::Get(key);
    if (!row) {
        // A speaker without a row still plays, under no name.
        log::Warn("[TalkPnl] No talker data found : " + key);
        return {};
    }
    return row->_name.At(Lang());
}

void TalkPnl::InitTalk() {
    // A line of the last talk still typing would swallow the new talk's first step.
    talkTwn.Kill();
    talkQueue.clear();
    talkerList.clear();
    // Portraits of the last talk must not stand there until the new talk sets its own.
    for (ui::Image* img : charImgs) {
        if (img) img->node()->SetActive(false);
    }
    // Switched off so that the next OnShow really activates it; a node that is already active
    // would not restart the title card.
    if (_title) _title->SetActive(false);
}

// All step builders end here. Nothing plays until GoNext takes the record from the front.
void TalkPnl::SetTalk(Talk talk) {
    talkQueue.push_back(std::move(talk));
}

void TalkPnl::SetTalker(int talkerID, int pos, bool isVisible) {
    // The name is fixed now, in the language valid at queueing time; a later language change does
    // not reach it.
    SetTalk(Talk(TalkType::Set, talkerID, TalkerName(talkerID), pos, isVisible));
}

void TalkPnl::ChangeTalker(int talkerID, int pos, bool isVisible) {
    SetTalk(Talk(TalkType::Change, talkerID, TalkerName(talkerID), pos, isVisible));
}

void TalkPnl::ShowItem(int itemID, bool isVisible) {
    Talk t(TalkType::Item, isVisible);
    // The item's ID travels in the talkerID field, where ShowNext reads it back.
    t.talkerID = itemID;
    SetTalk(std::move(t));
}

void TalkPnl::SetFlash(bool isVisible) {
    SetTalk(Talk(TalkType::Flash, isVisible));
}

void TalkPnl::SetBlink(int pos) {
    SetTalk(Talk(TalkType::CharBlink, pos));
}

void TalkPnl::SetCharWhiteout(int pos) {
    SetTalk(Talk(TalkType::CharWhiteout, pos));
}

void TalkPnl::SetCharDisappear(int pos, bool isImmediate) {
    // isImmediate travels in the record's isVisible field.
    SetTalk(Talk(TalkType::CharDisappear, pos, isImmediate));
}

void TalkPnl::SetCredit() {
    SetTalk(Talk(TalkType::Credit));
}

void TalkPnl::SetWelcome() {
    SetTalk(Talk(TalkType::Welcome));
}

void TalkPnl::SetTitle(const std::string& label, const std::string& title) {
    // The title card and the top bar show the same two texts, so they are filled together.
    if (talkLabelTMP) talkLabelTMP->SetText(label);
    if (topTalkLabelTMP) topTalkLabelTMP->SetText(label);
    if (talkTitleTMP) talkTitleTMP->SetText(title);
    if (topTalkTitleTMP) topTalkTitleTMP->SetText(title);
}

void TalkPnl::SetTalkMode(TalkMode mode, bool withShow) {
    _talkMode = mode;
    const bool cinema = mode == TalkMode::Cinematic;
    if (_normal) _normal->SetActive(!cinema);
    if (_cinema) _cinema->SetActive(cinema);

    // Cinematic mode leaves the normal view's colours as they are, since that view is hidden.
    if (!cinema) {
        const bool sepia = mode == TalkMode::Sepia;
        const gfx::Color bg = sepia ? sepiaBgCol : normalBgCol;
        const gfx::Color panel = sepia ? sepiaPanelCol : normalPanelCol;
        const gfx::Color text = sepia ? sepiaTextCol : normalTextCol;
        const gfx::Color chr = sepia ? sepiaCharCol : normalCharCol;
        if (darkBg) darkBg->color = bg;
        if (nameBg) nameBg->color = panel;
        if (talkBg) talkBg->color = panel;
        if (talkTMP) talkTMP->color = text;
        if (nameTMP) nameTMP->color = text;
        for (std::size_t i = 0; i < charImgs.size(); ++i) {
            // A tint tween still running would write its own colour over the one set next.
            if (i < charColorTwn_.size()) charColorTwn_[i].Kill();
            if (charImgs[i]) charImgs[i]->color = chr;
        }
    }

    // Stopped first, or they would go on changing the alpha and whitening reset below. This reset
    // is also what brings a whited-out portrait back, as the white-out leaves its group at alpha
    // 0.
    whiteoutTwn.Kill();
    cgFadeTwn_.Kill();
    for (int i = 0; i < kPortraits; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (u < charCyberFxImg.size() && charCyberFxImg[u]) charCyberFxImg[u]->node()->SetActive(false);
        if (u < charCGs.size() && charCGs[u]) charCGs[u]->alpha = 1.0f;
        if (u < charEffects.size() && charEffects[u]) {
            charEffects[u]->SetEnabled(false);
            charEffects[u]->whiteningFactor = 0.0f;
        }
    }

    // Without withShow an open panel is merely restyled. With it, queue and title should be ready,
    // because showing plays the first step.
    if (withShow) {
        if (cinema)
            ShowImmediate();
        else
            Show();
    }
}

// --- TalkPnl: playing --------------------------------------------------------------------

void TalkPnl::OnStart() {
    // The subscription is bound to the panel's lifetime because the callback holds this.
    if (nextBtn) nextBtn->onClick.Subscribe([this] { GoNext(); }).AddTo(lifetime());
}

void TalkPnl::OnShow() {
    // Told before GoNext: with an empty queue GoNext hides the panel straight away, and listeners
    // should hear true before false.
    if (onShown) onShown(true);
    GoNext();
    if (_title) _title->SetActive(true);
}

void TalkPnl::OnHide() {
    // Completed, not killed, so that its callback still switches the portrait's effect off.
    particleTwn.Complete();
    // A timer left running would play the next step on a hidden panel.
    CancelAdvance();
    if (onShown) onShown(false);
}

void TalkPnl::GoNext() {
    // Taps during a white-out are ignored, so the effect cannot be cut short.
    if (WhiteoutPlaying()) return;
    // The first tap on a line that is still typing shows it in full; the next one moves on.
    if (Typing()) {
        talkTwn.Complete();
        return;
    }
    // Whatever plays now, the pending advance of the step before is done with.
    CancelAdvance();
    if (!talkQueue.empty()) {
        ShowNext(true);
        return;
    }
    // The queue is empty and the last step is over, so the talk closes.
    crntTalk.reset();
    Hide();
}

void TalkPnl::ShowNext(bool /*withAnim*/) {
    if (talkQueue.empty()) return;
    // Taken out of the queue before anything runs, because the GoNext calls below come back here
    // and pop further records.
    Talk talk = std::move(talkQueue.front());
    talkQueue.pop_front();
    // Makes timers of earlier steps recognisable as outdated.
    ++stepSerial_;
    crntTalk = talk;
    // Clears the box and also kills the typing tween, so the GoNext calls below are not taken for
    // a tap on an unfinished line.
    SetTalkTMP("", false);
    switch (talk.type) {
        case TalkType::Set:
            // Appended without a look for duplicates; Change and PlayLine both use the first entry
            // with a given ID.
            talkerList.emplace_back(talk.talkerID, talk.name.value_or(""), talk.pos, talk.isVisible);
            UpdatePortrait(talk.talkerID, talk.pos, talk.isVisible);
            // No waiting here: the steps Set, Set, Talk bring both portraits and the line with a
            // single tap.
            GoNext();
            break;
        case TalkType::Change:
            // A talker who was never set gets no entry, but the portrait below changes all the
            // same.
            for (Talker& t : talkerList) {
                if (t.talkerID != talk.talkerID) continue;
                t.name = talk.name.value_or("");
                t.pos = talk.pos;
                t.isVisible = talk.isVisible;
                break;
            }
            UpdatePortrait(talk.talkerID, talk.pos, talk.isVisible);
            GoNext();
            break;
        case TalkType::Item:
            if (_item) {
                if (talk.isVisible)
                    _item->Show(talk.talkerID);
                else
                    _item->Hide();
            }
            GoNext();
            break;
        case TalkType::Talk:
            PlayLine(talk);
            break;
        case TalkType::Credit:
            // No advance follows; the next tap continues the talk.
            Host().ShowCredit();
            break;
        case TalkType::Flash:
            DoFlash(talk.isVisible);
            AdvanceLater(kFlashStep);
            break;
        case TalkType::CharBlink:
            DoCharBlink(talk.pos);
            GoNext();
            break;
        case TalkType::CharWhiteout:
            DoCharWhiteout(talk.pos);
            // The wait is as long as the whitening itself, and AutoNext settles which of the two
            // ends first.
            AdvanceLater(kWhiteoutTime);
            break;
        case TalkType::CharDisappear: {
            DoCharDisappear(talk.pos);
            const auto u = static_cast<std::size_t>(talk.pos);
            if (ValidPos(talk.pos, "CharDisappear")) {
                // The portrait and its glitch vanish as the particles start, not when they end.
                if (u < charCyberFxImg.size() && charCyberFxImg[u])
                    charCyberFxImg[u]->node()->SetActive(false);
                if (u < charImgs.size() && charImgs[u]) charImgs[u]->node()->SetActive(false);
            }
            // An immediate disappearance still plays the particles but does not hold up the next
            // step.
            if (talk.isVisible)
                GoNext();
            else
                AdvanceLater(kDisappearTime);
            break;
        }
        case TalkType::Welcome: {
            // Steps after this one stay in the queue, as nothing advances from here.
            Hide();
            if (!Host().CheckMapIsCleared(kWelcomeMapID)) {
                // Replaces a pending call so that the dialog is not opened twice. OnHide leaves
                // this timer alone, since the dialog is meant to appear after the panel has been
                // hidden.
                welcomeTwn_.Kill();
                welcomeTwn_ = TweenService::Main()
                                  .DelayedCall(
                                      kWelcomeDialogDelay,
                                      [this] { Host().ShowDialogByLangID(kWelcomeTitle, kWelcomeMsg); }, true)
                                  .SetLink(lifetimeToken());
            }
            break;
        }
    }
}

void TalkPnl::UpdatePortrait(int talkerID, int pos, bool isVisible) {
    // Cinematic mode shows no portraits; the talker list is still kept, as PlayLine needs it there
    // too.
    if (IsCinemaMode()) return;
    if (pos < 0 || pos >= static_cast<int>(charImgs.size())) return;
    ui::Image* img = charImgs[static_cast<std::size_t>(pos)];
    if (!img) return;
    if (static_cast<std::size_t>(pos) < charColorTwn_.size())
        charColorTwn_[static_cast<std::size_t>(pos)].Kill();
    img->SetSprite(gfx::SpriteListId::Talker, talkerID);
    // A new portrait comes in dimmed. PlayLine lights it when its talker speaks.
    img->color = disabledColor;
    img->node()->SetActive(isVisible);
}

void TalkPnl::PlayLine(const Talk& talk) {
    const Talker* speaker = nullptr;
    for (const Talker& t : talkerList) {
        if (t.talkerID == talk.talkerID) {
            speaker = &t;
            break;
        }
    }
    if (!speaker) return;  // not on stage: the box stays empty until the next tap
    if (nameTMP) nameTMP->SetText(speaker->name);
    const int speakerPos = speaker->pos;
    SetTalkTMP(talk.talk, true);
    if (IsCinemaMode()) return;
    const bool sepia = IsSepiaMode();
    TweenService& tw = TweenService::Main();
    for (std::size_t i = 0; i < charImgs.size(); ++i) {
        ui::Image* img = charImgs[i];
        if (!img) continue;
        // Jumps to the end of the last tint, so the new one starts from a settled colour.
        if (i < charColorTwn_.size()) charColorTwn_[i].Complete();
        // The speaker's position is lit and the others are dimmed; if that position has no
        // portrait, all of them dim.
        const bool lit = static_cast<int>(i) == speakerPos;
        const gfx::Color to =
            lit ? (sepia ? sepiaCharCol : enabledColor) : (sepia ? sepiaCharDisabledCol : disabledColor);
        Tween t = tw.To([img] { return img->color; }, [img](gfx::Color c) { img->color = c; }, to,
                        kPortraitTintTime)
                      .SetLink(img->lifetimeToken());
        if (i < charColorTwn_.size()) charColorTwn_[i] = t;
    }
}

void TalkPnl::SetTalkTMP(const std::string& text, bool withAnim) {
    ui::Text* target = IsCinemaMode() ? cinemaTalkTMP : talkTMP;
    // Stopped even when there is no target, so no old line keeps typing.
    talkTwn.Kill();
    if (!target) return;
    target->SetText(text);
    // Counts the characters that are displayed, so rich text markup does not lengthen the typing
    // time.
    const int count = gfx::CountVisibleCharacters(text);
    // Covers an empty text and a speed of zero, which would divide by zero below; -1 means no
    // limit.
    if (!withAnim || count == 0 || TEXT_SPD <= 0.0f) {
        target->maxVisibleCharacters = -1;
        return;
    }
    target->maxVisibleCharacters = 0;
    // The tween counts up to the full length at a constant rate: 60 characters at a TEXT_SPD of 30
    // would take 2 s.
    talkTwn = TweenService::Main()
                  .To([target] { return target->maxVisibleCharacters; },
                      [target](int n) { target->maxVisibleCharacters = n; }, count,
                      static_cast<float>(count) / TEXT_SPD)
                  .SetEase(Ease::Linear)
                  .SetLink(target->lifetimeToken());
}

bool TalkPnl::ValidPos(int pos, const char* what) const {
    // Checks against kPortraits, not the list sizes, so callers test their lists as well.
    if (pos >= 0 && pos < kPortraits) return true;
    log::Warn(std::string("[TalkPnl] ") + what + ": no portrait at position " + std::to_string(pos));
    return false;
}

void TalkPnl::DoFlash(bool isOn) {
    log::Info(std::string("DoFlash ") + (isOn ? "True" : "False"));
    // A fade-out still running ends here and switches the node off before a new flash switches it
    // on.
    flashTwn.Complete();
    if (!_flash) return;
    ui::CanvasGroup* cg = _flash;
    TweenService& tw = TweenService::Main();
    // An "on" flash stays white until an "off" step fades it, so steps in between can change the
    // stage unseen.
    if (isOn) {
        cg->alpha = 0.0f;
        cg->node()->SetActive(true);
        flashTwn = tw.To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 1.0f, kFlashInTime)
                       .SetLink(cg->lifetimeToken());
    } else {
        flashTwn = tw.To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 0.0f, kFlashOutTime)
                       .SetLink(cg->lifetimeToken())
                       .OnComplete([cg] {
                           cg->alpha = 0.0f;
                           cg->node()->SetActive(false);
                       });
    }
}

void TalkPnl::DoCharBlink(int index) {
    if (!ValidPos(index, "CharBlink")) return;
    const auto u = static_cast<std::size_t>(index);
    if (u >= charCyberFxImg.size() || !charCyberFxImg[u]) return;
    ui::Image* fx = charCyberFxImg[u];
    ui::Image* img = u < charImgs.size() ? charImgs[u] : nullptr;
    // The glitch shows a copy of the portrait's current sprite, taken at this moment; it stays
    // until the portrait disappears or the mode is set again.
    if (img && img->hasSprite())
        fx->SetSprite(img->spriteList(), img->spriteIndex());
    else
        fx->SetEmptySprite();
    fx->node()->SetActive(true);
}

void TalkPnl::DoCharWhiteout(int index) {
    if (!ValidPos(index, "CharWhiteout")) return;
    const auto u = static_cast<std::size_t>(index);
    TweenService& tw = TweenService::Main();
    if (u < charEffects.size() && charEffects[u]) {
        ui::ColorEffect* fx = charEffects[u];
        fx->SetEnabled(true);
        // One tween serves all portraits, so a new white-out stops the one before.
        whiteoutTwn.Kill();
        whiteoutTwn = tw.To([fx] { return fx->whiteningFactor; }, [fx](float f) { fx->whiteningFactor = f; },
                            1.0f, kWhiteoutTime)
                          .SetEase(Ease::Linear)
                          .SetLink(fx->lifetimeToken());
    }
    if (u < charCGs.size() && charCGs[u]) {
        ui::CanvasGroup* cg = charCGs[u];
        // Fades the whole slot with its own duration, beside the whitening.
        cgFadeTwn_.Kill();
        cgFadeTwn_ =
            tw.To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, 0.0f, kWhiteoutFadeTime)
                .SetLink(cg->lifetimeToken());
    }
}

void TalkPnl::DoCharDisappear(int index) {
    if (!ValidPos(index, "CharDisappear")) return;
    const auto u = static_cast<std::size_t>(index);
    ui::ColorEffect* fx = u < charEffects.size() ? charEffects[u] : nullptr;
    if (fx) {
        fx->SetEnabled(true);
        // Fully white at once, unlike the gradual white-out.
        fx->whiteningFactor = 1.0f;
    }
    // An earlier disappearance still switches its own effect off.
    particleTwn.Complete();
    if (_particle) {
        if (u < charImgs.size() && charImgs[u]) {
            Node* p = _particle->node();
            const Rect r = charImgs[u]->node()->worldRect();
            const Rect parent = p->parent() ? p->parent()->worldRect() : r;
            // Anchored at the parent's centre, so the position is the distance between the two
            // centres. A portrait at x 10 and 264 wide has its centre at 142; in a parent 540 wide
            // from x 0 that gives 142 - 270 = -128.
            p->rect().anchorMin = p->rect().anchorMax = {0.5f, 0.5f};
            p->rect().anchoredPosition = {r.x + r.width / 2.0f - (parent.x + parent.width / 2.0f),
                                          r.y + r.height / 2.0f - (parent.y + parent.height / 2.0f)};
        }
        _particle->Play();
    }
    particleTwn = TweenService::Main()
                      .DelayedCall(
                          kDisappearTime,
                          [fx] {
                              if (fx) fx->SetEnabled(false);
                          },
                          true)
                      .SetLink(fx ? fx->lifetimeToken() : lifetimeToken());
}

void TalkPnl::AdvanceLater(float seconds) {
    // Captured by value, so the timer remembers the step it was started for.
    const std::uint64_t serial = stepSerial_;
    gonextTwn = TweenService::Main()
                    .DelayedCall(
                        seconds, [this, serial] { AutoNext(serial); }, true)
                    .SetLink(lifetimeToken());
}

void TalkPnl::CancelAdvance() {
    gonextTwn.Kill();
}

void TalkPnl::AutoNext(std::uint64_t serial) {
    // The serial has moved on if a tap already started another step; advancing again would skip
    // one.
    if (serial != stepSerial_) return;  // its step is over
    // The white-out ends with its own step, or the advance would be ignored for good.
    if (whiteoutTwn.IsActive()) whiteoutTwn.Complete();
    GoNext();
}

ITalkHost& TalkPnl::Host() {
    // Shared by all panels without a host of their own and created on first use.
    static SceneTalkHost fallback;
    return host ? *host : fallback;
}

std::string TalkPnl::GetTalkData(std::string_view key) const {
    // Uses the panel's language, so these texts match the talk's.
    return LangText(key, static_cast<LangType>(Lang()), false);
}

void TalkPnl::DebugSepiaTest() {
    // Swaps the two looks without reopening the panel; cinematic mode is left alone.
    if (IsNormalMode())
        SetTalkMode(TalkMode::Sepia, false);
    else if (IsSepiaMode())
        SetTalkMode(TalkMode::Normal, false);
}

}  // namespace ad
