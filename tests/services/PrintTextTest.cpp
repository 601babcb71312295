// What `autodelve --lang L --print-text KEY` prints: the text of the key in the language
// the language manager chooses, or the key itself.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "masterdata/MasterLangDB.h"
#include "services/TextLookup.h"

namespace {

using namespace ad;

class PrintTextTest : public ::testing::Test {
  protected:
    void TearDown() override { LangMgr::SetOverride(""); }
};

TEST_F(PrintTextTest, TheOverrideLanguagesEntryOfTheKey) {
    const MasterLangDBRow* row = MasterLangDBData::Get("UI_NoEquipment");
    ASSERT_NE(row, nullptr);
    for (LangType lang : EnumValues<LangType>()) {
        LangMgr::SetOverride(EnumName(lang));
        EXPECT_EQ(ChosenLang(), lang);
        EXPECT_EQ(InterfaceText("UI_NoEquipment"), row->_lang.v[static_cast<std::size_t>(lang)])
            << EnumName(lang);
    }
    LangMgr::SetOverride("ko");
    EXPECT_NE(InterfaceText("UI_NoEquipment"), InterfaceText("UI_NotEnoughMoney"));
}

TEST_F(PrintTextTest, AnUnknownKeyIsPrintedAsItselfWithTheLogLine) {
    LangMgr::SetOverride("ko");
    log::LogCapture cap;
    EXPECT_EQ(InterfaceText("UI_NoSuchKey"), "UI_NoSuchKey");
    EXPECT_TRUE(cap.Contains("No Language data found : UI_NoSuchKey"));
}

}  // namespace
