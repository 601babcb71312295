// The screens' own labels show in the language chosen at start, with their marks and
// numbers, also on panels that first wake later; screens built without a language manager
// (the title) show the language one would start in and say nothing about it.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "ui/BattlePnl.h"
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
    std::array<const char*, 5> texts;  // ja, en, zhcn, zhtw, ko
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
        for (const Shown& s : kShown)
            EXPECT_EQ(ShownText(s.path), s.texts[static_cast<std::size_t>(lang)]) << s.path;
    }
}

// Built texts take their name or number by plain replacement; Korean particles follow the
// name's last syllable, and a name that does not end in Hangul keeps both forms.
TEST(UiFill, FillsThePlaceholderAndPicksTheKoreanParticle) {
    struct Case {
        UiMsg msg;
        LangType lang;
        const char* value;
        const char* want;
    };
    const Case cases[] = {
        {UiMsg::Encounter, LangType::ja, "カンテン", "カンテン に遭遇した"},
        {UiMsg::GotItem, LangType::en, "{0} 100%", "Obtained {0} 100%."},
        {UiMsg::GotNothing, LangType::zhtw, "x", "什麼也沒有得到"},
        {UiMsg::Mutated, LangType::ko, "고블린", "고블린이 변이했다"},
        {UiMsg::Mutated, LangType::ko, "오우거", "오우거가 변이했다"},
        {UiMsg::Mutated, LangType::ko, "Lv.3 Orc", "Lv.3 Orc이(가) 변이했다"},
        {UiMsg::GotItem, LangType::ko, "<#7a3>낡은 검</color>", "<#7a3>낡은 검</color>을 손에 넣었다"},
        {UiMsg::GotItem, LangType::ko, "나무 지팡이", "나무 지팡이를 손에 넣었다"},
        {UiMsg::Encounter, LangType::ko, "기단", "기단과 마주쳤다"},
        {UiMsg::Encounter, LangType::ko, "오우거", "오우거와 마주쳤다"},
        {UiMsg::HitRate, LangType::ko, "85", "명중률 85%"},
    };
    for (const Case& c : cases) EXPECT_EQ(UiFill(c.msg, c.value, c.lang), c.want) << c.value;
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
