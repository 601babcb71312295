/*
 * Builds the tutorial list and connects its rows to the tutorial manager. BuildTutorialPnl creates
 * one button per TutorialType and stores them in order; OnStart then titles them and subscribes
 * their clicks. A button's position in tutorialBtns is its tutorial's number throughout, so the
 * order of that vector has to match the enum's values.
 */
#include "ui/shell/TutorialPnl.h"

#include "engine/core/Enum.h"
#include "masterdata/GameArt.h"
#include "model/Enums.h"
#include "services/LangMgr.h"
#include "services/LocalizationTMP.h"
#include "ui/shell/TutorialMgr.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

namespace ad {

std::string TutorialPnl::TitleKey(int index) {
    // The range check comes before the cast, so an index outside the enum is never looked up by
    // name; -1, for example, gives "Tuto_-1".
    if (index >= 0 && index < static_cast<int>(EnumCount<TutorialType>()))
        return "Tuto_" + EnumName(static_cast<TutorialType>(index));
    return "Tuto_" + std::to_string(index);
}

void TutorialPnl::InitTutorialBtns() {
    LangMgr* lang = LangMgr::Inst();
    for (std::size_t i = 0; i < tutorialBtns.size(); ++i) {
        TutorialBtn* b = tutorialBtns[i];
        if (!b || !b->titleTMP) continue;
        const std::string key = TitleKey(static_cast<int>(i));
        // Without a language service the key itself is shown, so the row is still labelled.
        b->titleTMP->SetText(lang ? lang->GetLang(key, true) : key);
    }
}

void TutorialPnl::OnStart() {
    InitTutorialBtns();
    for (std::size_t i = 0; i < tutorialBtns.size(); ++i) {
        TutorialBtn* b = tutorialBtns[i];
        if (!b || !b->btn()) continue;
        // Copied by value into the lambda, so each button keeps its own number after the loop has
        // moved on.
        const int type = static_cast<int>(i);
        b->btn()
            ->onClick
            .Subscribe([type] {
                // The manager is looked up on each press, so the list can be built before the
                // manager exists.
                if (TutorialMgr* t = TutorialMgr::Inst()) t->ShowTutorialByID(type);
            })
            .AddTo(lifetime());
    }
}

// --- layout ------------------------------------------------------------------------------

using gfx::HAlign;
using gfx::VAlign;
using namespace palette;

TutorialPnl* BuildTutorialPnl(Node& parent) {
    Node* root = Stretch(&parent, "TutorialPnl");
    root->AddComponent<ui::CanvasGroup>();
    auto* p = root->AddComponent<TutorialPnl>();
    Stretch(root, "Dim")->AddComponent<ui::Image>()->color = kDim;
    const int count = static_cast<int>(EnumCount<TutorialType>());
    // Rows are 84 apart and 70 high, which leaves a gap of 14. The frame grows with the count:
    // three entries give 130 + 3 * 84 = 382.
    const float rowH = 84.0f;
    // At least the settings frame's height, which it opens over.
    Node* frame =
        Box(root, "Bg", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 130.0f + rowH * static_cast<float>(count)});
    Plate(frame, kFrame, 22.0f);
    Node* rim = Stretch(frame, "Rim");
    rim->rect().sizeDelta = {-8.0f, -8.0f};
    TapThroughPlate(rim, kPlateLight, 18.0f);

    Node* title = TopStrip(frame, "TitleTMP", 18.0f, 120.0f, 52.0f);
    TextOn(title, 30.0f, HAlign::Center, VAlign::Middle, kGold, true);
    title->AddComponent<LocalizationTMP>("UI_SeeHowToPlay");

    for (int i = 0; i < count; ++i) {
        const std::string name = "TutorialBtn" + std::to_string(i);
        // Offsets run down from the frame's top edge: row 0 at -134, row 1 at -218, row 2 at -302.
        Node* b = Box(frame, name.c_str(), {0.5f, 1.0f}, {0.0f, -134.0f - rowH * static_cast<float>(i)},
                      {380.0f, 70.0f});
        Plate(b, kPlate, 16.0f);
        Icon(Box(b, "Icon", {0.0f, 0.5f}, {34.0f, 0.0f}, {34.0f, 34.0f}), kHelpIcon);
        b->AddComponent<ui::Button>();
        auto* tb = b->AddComponent<TutorialBtn>();
        tb->titleTMP = TextOn(Stretch(b, "titleTMP"), 26.0f, HAlign::Center, VAlign::Middle, kText);
        // Pushed in loop order, which is what makes index i in OnStart mean tutorial i.
        p->tutorialBtns.push_back(tb);
    }

    Node* close = Box(frame, "CloseBtn", {1.0f, 1.0f}, {-34.0f, -34.0f}, {52.0f, 52.0f});
    Plate(close, kPlate, 26.0f);
    Icon(Box(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f}), kCloseIcon);
    p->closeBtn.push_back(close->AddComponent<ui::Button>());
    root->SetActive(false);
    return p;
}

}  // namespace ad
