// The screens' own labels show in the language chosen at start, with their marks and
// numbers, also on panels that first wake later; screens built without a language manager
// (the title) show the language one would start in and say nothing about it.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterUiLabelDB.h"
#include "ui/battle/BattlePnl.h"
#include "services/UiLabels.h"

namespace {

using namespace ad;

class UiLabelsTest : public test::ShellTest {
  protected:
    // The node's text once it and its parents are active (a hidden panel's labels wake then).
    std::string ShownText(const std::string& path) {
        Node* n = Find(path);
        if (!n) return "<no node " + path + ">";
        for (Node* p = n; p; p = p->parent()) p->SetActive(true);
        return TextAt(path);
    }
};

struct Shown {
    const char* path;
    std::array<const char*, kLangCount> texts;  // in LangType order: ja, en, zhcn, zhtw, ko
};

const Shown kShown[] = {
    {"Main/Canvas/FooterPnl/MapBtn/Label", {"出撃", "Sortie", "出击", "出擊", "출격"}},
    {"Main/Canvas/FooterPnl/LvUpBtn/Label", {"レベルアップ", "Level Up", "升级", "升級", "레벨업"}},
    {"Main/Canvas/BattlePnl/Footer/fleeBtn/Label", {"撤退", "Flee", "撤退", "撤退", "후퇴"}},
    {"Main/Canvas/MapPnl/_hud/Footer/backBtn/backTMP", {"◀ 戻る", "◀ Back", "◀ 返回", "◀ 返回", "◀ 뒤로"}},
    {"Main/Canvas/MapPnl/_hud/Footer/enterBtn/Label",
     {"⚔  挑戦", "⚔  Enter", "⚔  进入", "⚔  進入", "⚔  입장"}},
    {"Main/Canvas/ResultPnl/Bg/pressBtnTMP",
     {"タップして続ける", "Tap to continue", "点击继续", "點擊繼續", "탭하여 계속"}},
    {"Main/Canvas/ResultPnl/Bg/resultViews/StoneView/Caption",
     {"幻石", "Phantom Stones", "幻石", "幻石", "환석"}},
    {"Main/Canvas/EventPnl/Bg/EventBtn1/eventBtnTMP",
     {"イベント 2", "Event 2", "活动 2", "活動 2", "이벤트 2"}},
    {"Main/Canvas/SettingsPnl/Bg/TitleTMP",
     {"<style=h0>設定</style>", "<style=h0>Settings</style>", "<style=h0>设置</style>",
      "<style=h0>設定</style>", "<style=h0>설정</style>"}},
    {"Main/Canvas/DialogPnl/Bg/CloseBtn/Label", {"OK", "OK", "确定", "確定", "확인"}},
};

TEST_F(UiLabelsTest, LabelsShowTheLanguageChosenAtStart) {
    for (LangType lang : EnumValues<LangType>()) {
        SCOPED_TRACE(EnumName(lang));
        LangMgr::SetOverride(EnumName(lang));
        Boot();
        for (const Shown& s : kShown) {
            const char* want = s.texts[static_cast<std::size_t>(lang)];
            if (!want) {
                ADD_FAILURE() << s.path << ": no text is expected in this language yet";
                continue;
            }
            EXPECT_EQ(ShownText(s.path), want) << s.path;
        }
    }
}

// The labels' tables and the enums name the same labels: a label without a row would show
// nothing, and a row no label names (a misspelt or stale key) would never show.
template <class Key, class Data>
void ExpectOneRowALabel() {
    for (Key key : EnumValues<Key>()) {
        const auto* row = Data::Get(EnumName(key));
        ASSERT_NE(row, nullptr) << Data::RowType::kFile << " has no row " << EnumName(key);
        for (LangType lang : EnumValues<LangType>())
            EXPECT_FALSE(UiText(key, lang).empty()) << EnumName(key) << " in " << EnumName(lang);
    }
    for (const auto& row : Data::allData())
        EXPECT_TRUE(EnumFromName<Key>(row._key))
            << Data::RowType::kFile << " row " << row._key << " is no label";
}

TEST(UiLabelTables, EveryLabelHasOneRowAndEveryRowIsALabel) {
    ExpectOneRowALabel<UiLabel, MasterUiLabelDBData>();
    ExpectOneRowALabel<UiMsg, MasterUiMsgDBData>();
}

// Built texts take their name or number by plain replacement; a Korean particle follows how
// the name's last syllable, digit or letter is read, and none is left in both forms.
TEST(UiFill, FillsThePlaceholderAndPicksTheKoreanParticle) {
    struct Case {
        UiMsg msg;
        LangType lang;
        const char* value;
        const char* want;
    };
    const Case cases[] = {
        {UiMsg::Encounter, LangType::ja, "カンテン", "カンテンに遭遇した"},
        {UiMsg::GotItem, LangType::en, "{0} 100%", "Obtained {0} 100%."},
        {UiMsg::GotNothing, LangType::zhtw, "x", "什麼也沒有得到"},
        {UiMsg::Mutated, LangType::ko, "고블린", "고블린이 변이했다"},
        {UiMsg::Mutated, LangType::ko, "오우거", "오우거가 변이했다"},
        {UiMsg::Mutated, LangType::ko, "Lv.3 Orc", "Lv.3 Orc가 변이했다"},
        {UiMsg::Mutated, LangType::ko, "GP1048", "GP1048이 변이했다"},  // 팔
        {UiMsg::Mutated, LangType::ko, "GP1042", "GP1042가 변이했다"},  // 이
        {UiMsg::Mutated, LangType::ko, "HP", "HP가 변이했다"},          // 피
        {UiMsg::Mutated, LangType::ko, "Golem", "Golem이 변이했다"},    // 골렘
        {UiMsg::Mutated, LangType::ko, "???", "???이 변이했다"},
        {UiMsg::GotItem, LangType::ko, "<#7a3>낡은 검</color>", "<#7a3>낡은 검</color>을 손에 넣었다"},
        {UiMsg::GotItem, LangType::ko, "나무 지팡이", "나무 지팡이를 손에 넣었다"},
        {UiMsg::GotItem, LangType::ko, "나무 지팡이+3", "나무 지팡이+3을 손에 넣었다"},
        {UiMsg::Encounter, LangType::ko, "기단", "기단과 마주쳤다"},
        {UiMsg::Encounter, LangType::ko, "오우거", "오우거와 마주쳤다"},
        {UiMsg::HitRate, LangType::ko, "85", "명중률 85%"},
    };
    for (const Case& c : cases) EXPECT_EQ(UiFill(c.msg, c.value, c.lang), c.want) << c.value;
}

// Any text filled in takes the same particles, (으)로 included, which ㄹ takes as a vowel.
TEST(FillText, PicksEveryKoreanParticleAndFillsSeveralValues) {
    struct Case {
        const char* form;
        std::initializer_list<std::string_view> args;
        LangType lang;
        const char* want;
    };
    const Case cases[] = {
        {"{0}(으)로 이동", {"마을"}, LangType::ko, "마을로 이동"},
        {"{0}(으)로 이동", {"던전"}, LangType::ko, "던전으로 이동"},
        {"{0}(으)로 이동", {"거점"}, LangType::ko, "거점으로 이동"},
        {"{0}(으)로 이동", {"지역 7"}, LangType::ko, "지역 7로 이동"},
        {"{0}(으)로 이동", {"지역 3"}, LangType::ko, "지역 3으로 이동"},
        {"{0}은(는) {1}이(가) 된다", {"검", "도끼"}, LangType::ko, "검은 도끼가 된다"},
        {"{0}를(을) 얻고 {1}와(과) 싸운다", {"조각", "보스"}, LangType::ko, "조각을 얻고 보스와 싸운다"},
        {"{0}(이)다", {"칸텐"}, LangType::ko, "칸텐이다"},
        {"{0}을(를)", {"검"}, LangType::ja, "검을(를)"},
        {"{1}{0}{2}", {"x", "y"}, LangType::en, "yx{2}"},
        {"{0} {1:N0} {0}", {"a", "b"}, LangType::en, "a {1:N0} a"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillText(c.form, c.args, c.lang), c.want) << c.form;
}

TEST(UiLabelsAlone, WithoutALanguageManagerTheLabelsFollowTheStartLanguageQuietly) {
    struct Case {
        const char* setting;
        LangType lang;
    };
    // An empty setting follows the locale, whatever this machine's is.
    const Case cases[] = {
        {"ko", LangType::ko}, {"zhtw", LangType::zhtw}, {"", LangFromLocale(DeviceLocale())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        LangMgr::SetOverride(c.setting);
        log::LogCapture logs;
        Scene scene("Main");
        scene.MakeCurrent();
        BattlePnl* battle = nullptr;
        scene.Build([&](Scene& s) {
            Node* canvas = s.CreateNode("Canvas");
            canvas->rect().StretchToParent();
            battle = BuildBattlePnl(*canvas);
        });
        ASSERT_NE(battle, nullptr);
        battle->node()->SetActive(true);  // a label is set when its node first wakes
        Node* flee = scene.Find("Canvas/BattlePnl/Footer/fleeBtn/Label");
        ASSERT_NE(flee, nullptr);
        EXPECT_EQ(flee->GetComponent<ui::Text>()->text(), UiText(UiLabel::Flee, c.lang));
        EXPECT_FALSE(logs.ContainsPart("is nothing"));
        EXPECT_FALSE(logs.ContainsPart("上書き"));
    }
    LangMgr::SetOverride("");
}

}  // namespace
