// Texts of the main screens fit their boxes in every language, laid out with the real
// fonts at each box's size and rules (a box that shrinks its type is allowed to): the
// dialog's titles and messages, the battle screen's enemy and skill names and the result's
// loot names, and the screens' own labels (the title's too). No glyph
// may be missing. And every condition has a view on the battle screen, packed from the left.
#include <algorithm>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"
#include "engine/ui/Widgets.h"
#include "managers/DngnMgr.h"
#include "managers/SaveMgr.h"
#include "masterdata/MasterDngnDB.h"
#include "masterdata/MasterEnemyDB.h"
#include "masterdata/MasterEqpDB.h"
#include "masterdata/MasterLangDB.h"
#include "masterdata/MasterSklDB.h"
#include "model/ActorAttr.h"
#include "services/LangMgr.h"
#include "services/TitleMgr.h"
#include "services/UiLabels.h"
#include "toolkit/NotifView.h"
#include "ui/kit/InvBtn.h"
#include "ui/battle/BattlePnl.h"
#include "ui/map/MapPnl.h"
#include "ui/battle/ResultPnl.h"
#include "ui/tasks/RiskPnl.h"
#include "ui/tasks/TaskPnl.h"
#include "ui/gear/TotalStatsPnl.h"
#include "ui/shell/TownShell.h"

using namespace ad;

namespace {

class ScreenFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sdl_.ok());
        scene_.Build([this](Scene& s) {
            BuildTownShell(s);
            Node* canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
            battle_ = BuildBattlePnl(*canvas);
        });
        title_.Build([](Scene& s) { BuildTitleScene(s, ""); });
    }
    void TearDown() override { TweenService::Main().KillAll(); }

    ui::Text* TextAt(const char* path, Scene* scene = nullptr) {
        Node* n = (scene ? *scene : scene_).Find(path);
        return n ? n->GetComponent<ui::Text>() : nullptr;
    }

    // Empty when the text fits the box as the box lays it out; else what is wrong.
    std::string Misfit(const ui::Text& box, const std::string& text, float width = 0.0f) {
        const Vec2 size = box.node()->frame().localSize;
        gfx::TextSettings st = box.settings;
        st.width = width > 0.0f ? width : size.x;
        st.height = size.y;
        const gfx::TextLayout L = gfx::LayoutRichText(fonts_, text, st);
        std::string why;
        // A shrinking box says whether the text fits at its smallest size.
        if ((st.autoSize && L.overflow) || L.width > st.width + 0.5f)
            why += fmt::format(" a line of {:.0f} in {:.0f}", L.width, st.width);
        // One line may take its leading beyond a tight box; its type may not.
        if (L.lines.size() > 1 ? L.height > size.y + 0.5f : L.fontSize > size.y)
            why += fmt::format(" {} lines ({:.0f}) in {:.0f}", L.lines.size(), L.height, size.y);
        if (L.missingGlyphs > 0) why += fmt::format(" {} glyphs missing", L.missingGlyphs);
        return why;
    }

    struct Case {
        std::string what;  // row key or text key
        ui::Text* box;
        const md::Texts* texts;
        float width = 0.0f;  // the box's free width when less than its own
    };

    void ExpectAllFit(const std::vector<Case>& cases) {
        std::vector<std::string> misfits;
        for (LangType lang : EnumValues<LangType>()) {
            ASSERT_TRUE(fonts_.SetFace(LanguageOf(lang).face));
            const int li = static_cast<int>(lang);
            for (const Case& c : cases) {
                ASSERT_NE(c.box, nullptr) << c.what;
                const std::string& text = c.texts->At(li);
                if (const std::string why = Misfit(*c.box, text, c.width); !why.empty())
                    misfits.push_back(fmt::format("{} {} {}:{}  \"{}\"", c.what, EnumName(lang),
                                                  c.box->node()->name(), why, gfx::StripRichText(text)));
            }
        }
        for (const std::string& m : misfits) std::cout << "[ misfit ] " << m << "\n";
        EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit (listed above)";
    }

    platform::SdlSession sdl_{true};
    gfx::FontLibrary fonts_;
    Scene scene_{"Main"};
    Scene title_{"Title"};
    BattlePnl* battle_ = nullptr;
};

const md::Texts& LangTexts(const std::string& key) {
    const MasterLangDBRow* row = MasterLangDBData::Get(key);
    static const md::Texts none;
    return row ? row->_lang : none;
}

// The dialog pages the game queues: a title on one line over the rule, a message in the
// frame (both boxes shrink their type down to a floor).
TEST_F(ScreenFitTest, DialogTitlesAndMessagesFitInEveryLanguage) {
    ui::Text* title = TextAt("Main/Canvas/DialogPnl/Bg/titleTMP");
    ui::Text* msg = TextAt("Main/Canvas/DialogPnl/Bg/msgTMP");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(msg, nullptr);
    EXPECT_FALSE(title->settings.wrap);
    const std::vector<std::string> titles = {
        "UI_LetsGoToDngnTitle",   "UI_AboutShardTitle",     "UI_AboutMutationTitle", "UI_AboutConditionTitle",
        "UI_AboutDebuffTitle",    "UI_AboutBuffTitle",      "UI_AboutBattleTitle",   "UI_AboutSkillTitle",
        "UI_AboutWeaknessTitle",  "UI_AboutThisGameTitle",  "UI_AboutArmSlotTitle",  "UI_AboutShardSlotTitle",
        "UI_AboutBestEquipTitle", "UI_AboutGlobalModTitle", "UI_AboutDPSTitle",      "UI_GameCleared",
        "UI_ClearReward",         "UI_ThankPurchaseTitle",  "UI_SupplyTitle",        "UI_BulkBreakTitle"};
    const std::vector<std::string> messages = {
        "UI_LetsGoToDngn1",   "UI_AboutShardTitle1", "UI_AboutShardTitle2",   "UI_AboutShardTitle3",
        "UI_AboutMutation1",  "UI_AboutMutation2",   "UI_AboutMutation3",     "UI_AboutMutation4",
        "UI_AboutCondition1", "UI_AboutCondition2",  "UI_AboutCondition3",    "UI_AboutDebuff1",
        "UI_AboutBuff1",      "UI_AboutBattle1",     "UI_AboutSkill1",        "UI_AboutWeakness1",
        "UI_AboutThisGame1",  "UI_AboutThisGame2",   "UI_AboutThisGame3",     "UI_AboutArmSlot1",
        "UI_AboutShardSlot1", "UI_AboutBestEquip1",  "UI_AboutGlobalMod1",    "UI_AboutGlobalMod2",
        "UI_AboutDPS1",       "UI_AboutDPS2",        "UI_ThankYouForPlaying", "UI_ClearReward1",
        "UI_ClearReward2",    "UI_ClearReward3",     "UI_Purchased",          "UI_SupplyDes",
        "UI_BulkBreakDes1",   "UI_BulkBreakDes2",    "UI_BulkBreakDes3"};
    std::vector<Case> cases;
    for (const std::string& k : titles) {
        ASSERT_NE(MasterLangDBData::Get(k), nullptr) << k;
        cases.push_back({k, title, &LangTexts(k)});
    }
    for (const std::string& k : messages) {
        ASSERT_NE(MasterLangDBData::Get(k), nullptr) << k;
        cases.push_back({k, msg, &LangTexts(k)});
    }
    // The dialog about save files that cannot be read, with three of the longest names.
    static md::Texts unreadableTitle, unreadableMsg;
    for (LangType lang : EnumValues<LangType>()) {
        const Dialog d = SaveMgr::UnreadableFilesDialog(
            {"GroupTimeStamp.json", "TaskClearFlags.json", "ShardSetIndex.json"}, lang);
        unreadableTitle.v.push_back(d.title);
        unreadableMsg.v.push_back(d.msg);
    }
    cases.push_back({"SaveUnreadableTitle", title, &unreadableTitle});
    cases.push_back({"SaveUnreadableMsg", msg, &unreadableMsg});
    // The stone shop's page about a pack that does not fit under the stone limit.
    static md::Texts fullTitle, fullMsg;
    for (LangType lang : EnumValues<LangType>()) {
        fullTitle.v.push_back(UiText(UiLabel::StonesFullTitle, lang));
        fullMsg.v.push_back(UiText(UiLabel::StonesFullMsg, lang));
    }
    cases.push_back({"StonesFullTitle", title, &fullTitle});
    cases.push_back({"StonesFullMsg", msg, &fullMsg});
    ExpectAllFit(cases);
}

// The enemy's name stays clear of the drop counters on its right; the skill names fit the
// cut-in banner and the enemy's skill label.
TEST_F(ScreenFitTest, BattleNamesFitInEveryLanguage) {
    Node* drops = scene_.Find("Canvas/BattlePnl/dropCountPnl/_eqp");
    ASSERT_NE(drops, nullptr);
    drops->rect().anchoredPosition.x = 0.0f;  // slid in, as after the first drop
    const Rect name = battle_->enmNameTMP->node()->worldRect();
    const Rect counter = drops->worldRect();
    // Centred: twice the room from the centre up to the counters.
    const float free = 2.0f * (counter.x - (name.x + name.width / 2));
    ASSERT_GT(free, 100.0f);
    std::vector<Case> cases;
    for (const MasterEnemyDBRow& row : MasterEnemyDBData::allData())
        cases.push_back({row._key, battle_->enmNameTMP, &row._name, free});
    for (const MasterSklDBRow& row : MasterSklDBData::allData()) {
        cases.push_back({row._key, battle_->pSklTMP, &row._name});
        cases.push_back({row._key, battle_->eSklTMP, &row._name});
    }
    ExpectAllFit(cases);
}

TEST_F(ScreenFitTest, LootNamesFitTheResultRowsInEveryLanguage) {
    auto* result = scene_.FindObjectOfType<ResultPnl>(true);
    ASSERT_NE(result, nullptr);
    ASSERT_FALSE(result->invBtnList.empty());
    auto* row = dynamic_cast<ResultLootRow*>(result->invBtnList[0]);
    ASSERT_NE(row, nullptr);
    std::vector<Case> cases;
    for (const MasterEqpDBRow& r : MasterEqpDBData::allData())
        cases.push_back({r._key, row->nameTMP, &r._name});
    ExpectAllFit(cases);
}

// The texts the code builds, each in the box that shows it, with the widest value it fills in:
// the enemy's banner, the result titles and loot marks, the battle information and the map's
// empty name.
TEST_F(ScreenFitTest, BuiltTextsFitInEveryLanguage) {
    auto* result = scene_.FindObjectOfType<ResultPnl>(true);
    auto* map = scene_.FindObjectOfType<MapPnl>(true);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(result->invBtnList.empty());
    auto* row = dynamic_cast<ResultLootRow*>(result->invBtnList[0]);
    ASSERT_NE(row, nullptr);
    struct Built {
        UiMsg msg;
        ui::Text* box;
        const char* before = "";
        const char* value = "";
    };
    const Built built[] = {
        {UiMsg::MutationBanner, battle_->eSklTMP},
        {UiMsg::EscapeBanner, battle_->eSklTMP},
        {UiMsg::StageComplete, result->battleResultTMP},
        {UiMsg::Retreat, result->battleResultTMP},
        {UiMsg::Defeated, result->battleResultTMP},
        {UiMsg::NewMark, row->brTMP},
        {UiMsg::EquippedMark, row->brTMP, "<#055>"},
        {UiMsg::HitRate, battle_->btlInfoPnl->armTMPs[0], "<#F47E22>", "100"},
        {UiMsg::EvadeRate, battle_->btlInfoPnl->playerTMP, "", "100"},
        {UiMsg::NoData, map->nameTMP},
    };
    std::vector<md::Texts> texts(std::size(built));
    std::vector<Case> cases;
    for (std::size_t i = 0; i < std::size(built); ++i) {
        for (LangType lang : EnumValues<LangType>())
            texts[i].v.push_back(built[i].before + UiFill(built[i].msg, built[i].value, lang));
        cases.push_back({EnumName(built[i].msg), built[i].box, &texts[i]});
    }
    ExpectAllFit(cases);
}

// The task layers' texts: each layer's name on the risk screen and in the list, its risks,
// and its returns as the rows show them (an arm not owned with its lock mark in front, the
// longer form; the next layer with its unlock word).
TEST_F(ScreenFitTest, TaskLayerTextsFitTheRiskScreenAndTheListInEveryLanguage) {
    auto* risk = scene_.FindObjectOfType<RiskPnl>(true);
    auto* list = scene_.FindObjectOfType<TaskPnl>(true);
    ASSERT_TRUE(risk && list);
    ASSERT_FALSE(risk->returnBtns.empty() || risk->riskBtns.empty() || list->taskBtns.empty());
    // Texts made here live as long as the cases that point at them.
    std::deque<md::Texts> made;
    auto compose = [&](const md::Texts& a, const std::string& before, const std::string& after) {
        md::Texts t;
        for (int l = 0; l < 5; ++l) t.v.push_back(before + a.At(l) + after);
        return &made.emplace_back(std::move(t));
    };
    std::vector<Case> cases;
    for (int layer = 0; layer < DngnMgr::TASK_LAYER_COUNT; ++layer) {
        const MasterDngnDBRow* row = MasterDngnDBData::Get(TaskPnl::LayerID(layer));
        ASSERT_NE(row, nullptr);
        cases.push_back({row->_key, risk->layerTMP, &row->_name});
        cases.push_back({row->_key, list->taskBtns[0]->nameTMP, &row->_name});
        for (const std::string& r : row->_taskRisk)
            cases.push_back({"Risk_" + r, risk->riskBtns[0]->riskTMP, &LangTexts("Risk_" + r)});
        for (const std::string& entry : row->_taskReturn) {
            ui::Text* box = risk->returnBtns[0]->nameTMP;
            if (entry == "Next") {
                md::Texts unlock;
                const MasterDngnDBRow* next = MasterDngnDBData::Get(TaskPnl::LayerID(layer + 1));
                ASSERT_NE(next, nullptr);
                for (int l = 0; l < 5; ++l)
                    unlock.v.push_back(FillText(LangTexts("UI_UnlockLayer").At(l), {next->_name.At(l)},
                                                static_cast<LangType>(l)));
                cases.push_back({row->_key + " Next", box, compose(unlock, "<#7D7071>", "</color>")});
            } else if (const MasterEqpDBRow* arm = MasterEqpDBData::Get(entry)) {
                cases.push_back(
                    {entry, box,
                     compose(arm->_name, "<#F47E22><sprite=53 tint></color> <#7D7071>", "</color>")});
            }
        }
    }
    ExpectAllFit(cases);
}

// Our own labels (tabs, buttons, captions, titles, the credits) on every node that shows
// one, in every language: each fits its box, none is empty, and every label is shown
// somewhere, so none escapes this check (the labels of a dialog page are checked in the
// dialog's boxes above).
TEST_F(ScreenFitTest, OwnLabelsFitInEveryLanguage) {
    std::vector<UiLabelTMP*> shown = scene_.FindObjectsOfType<UiLabelTMP>(true);
    for (UiLabelTMP* l : title_.FindObjectsOfType<UiLabelTMP>(true)) shown.push_back(l);
    ASSERT_FALSE(shown.empty());
    // Labels the code writes into a box as things happen, with the box: a sold shop row's
    // corner, the level cap's notice, the arm's upgrade cap's notice.
    struct Written {
        UiLabel label;
        ui::Text* box;
        std::string before;
    };
    Node* boxes = scene_.CreateNode("WrittenBoxes");
    // The total-stats sheet's stat names, each on a line of its column.
    const auto* stats = scene_.FindObjectOfType<TotalStatsPnl>(true);
    Node* notif = scene_.Instantiate(NotifView::Template(), *boxes);
    const std::vector<Written> written = {
        {UiLabel::Sold, BuildInvBtn(boxes, "ShopRow", 460.0f)->brTMP, "<#444>"},
        {UiLabel::LvMax, notif->GetComponent<NotifView>()->notifTMP, ""},
        {UiLabel::GearMaxLv, notif->GetComponent<NotifView>()->notifTMP, ""},
        {UiLabel::GearHit, stats ? stats->battleStatsTMPs[1] : nullptr, "<size=80%>"},
        {UiLabel::GearEva, stats ? stats->battleStatsTMPs[1] : nullptr, "<size=80%>"},
        // A link that could not be opened, on the title; the shop shut for want of the clock, as a toast.
        {UiLabel::LinkNotOpened, TextAt("Title/Canvas/LinkMsgTMP", &title_), ""},
        {UiLabel::ShopNeedsNetworkTime, TextAt("Main/Canvas/MsgPnl/bgImg/msgTMP"), ""},
    };
    std::vector<std::string> misfits;
    for (LangType lang : EnumValues<LangType>()) {
        ASSERT_TRUE(fonts_.SetFace(LanguageOf(lang).face));
        for (const Written& w : written) {
            ASSERT_NE(w.box, nullptr) << EnumName(w.label);
            const std::string text = w.before + UiText(w.label, lang);
            if (const std::string why = Misfit(*w.box, text); !why.empty())
                misfits.push_back(fmt::format("{} {} {}:{}  \"{}\"", EnumName(w.label), EnumName(lang),
                                              w.box->node()->name(), why, gfx::StripRichText(text)));
        }
        for (const UiLabelTMP* l : shown) {
            const auto* box = l->GetComponent<ui::Text>();
            ASSERT_NE(box, nullptr) << l->node()->Path();
            const std::string text = l->TextIn(lang);
            std::string why = gfx::StripRichText(text).empty() ? " empty" : Misfit(*box, text);
            if (!why.empty())
                misfits.push_back(fmt::format("{} {}:{}  \"{}\"", EnumName(lang), l->node()->Path(), why,
                                              gfx::StripRichText(text)));
        }
        for (UiLabel label : EnumValues<UiLabel>()) {
            if (label == UiLabel::SaveUnreadableTitle || label == UiLabel::SaveUnreadableMsg ||
                label == UiLabel::StonesFullTitle || label == UiLabel::StonesFullMsg)
                continue;
            // An armour's description lines: no screen shows an armour.
            if (label == UiLabel::ArmorBlock || label == UiLabel::ArmorCut) continue;
            const std::string& t = UiText(label, lang);
            const bool found =
                !t.empty() && (std::any_of(shown.begin(), shown.end(),
                                           [&](const UiLabelTMP* l) {
                                               return l->TextIn(lang).find(t) != std::string::npos;
                                           }) ||
                               std::any_of(written.begin(), written.end(),
                                           [&](const Written& w) { return w.label == label; }));
            if (!found)
                misfits.push_back(fmt::format("{} {}: shown nowhere", EnumName(label), EnumName(lang)));
        }
    }
    for (const std::string& m : misfits) std::cout << "[ misfit ] " << m << "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit (listed above)";
}

TEST_F(ScreenFitTest, EveryConditionHasAViewAndTheShownOnesPackFromTheLeft) {
    ASSERT_EQ(battle_->pCondViews.size(), static_cast<std::size_t>(ActorAttr::kCondCount));
    ASSERT_EQ(battle_->eCondViews.size(), static_cast<std::size_t>(ActorAttr::kCondCount));
    for (const auto* views : {&battle_->pCondViews, &battle_->eCondViews}) {
        std::vector<CondAttr> conds(ActorAttr::kCondCount);
        for (CondType type : EnumValues<CondType>()) {
            const std::size_t i = static_cast<std::size_t>(type);
            conds[i] = CondAttr(type, 0.0f);
            (*views)[i]->SetView(&conds[i]);
        }
        // Two buffs and a debuff's build-up: three views, side by side from the row's start.
        conds[static_cast<std::size_t>(CondType::Regen)].AddValue(100.0f);
        conds[static_cast<std::size_t>(CondType::Might)].AddValue(100.0f);
        conds[static_cast<std::size_t>(CondType::Blind)].AddValue(40.0f);
        for (CondView* v : *views) v->UpdateView();
        Node* row = (*views)[0]->node()->parent();
        row->GetComponent<ui::HorizontalLayoutGroup>()->Apply();
        std::vector<float> xs;
        for (CondView* v : *views)
            if (v->node()->activeSelf()) xs.push_back(v->node()->rect().anchoredPosition.x);
        ASSERT_EQ(xs.size(), 3u);
        EXPECT_FLOAT_EQ(xs[0], 17.0f);  // the first view's centre at the row's left edge
        EXPECT_LT(xs[0], xs[1]);
        EXPECT_LT(xs[1], xs[2]);
        EXPECT_LE(xs[2] + 17.0f, row->frame().localSize.x);
    }
}

}  // namespace
