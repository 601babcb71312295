// The one list of languages: its rows follow LangType, since every text list is read by
// position, and each row says how its language is asked for, stored and drawn.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "masterdata/Languages.h"
#include "masterdata/Tsv.h"

namespace ad {
namespace {

TEST(Languages, RowsFollowLangTypeWithUniqueCodesAndColumns) {
    ASSERT_EQ(kLangCount, static_cast<std::size_t>(EnumCount<LangType>()));
    std::set<std::string> codes, columns;
    for (LangType lang : EnumValues<LangType>()) {
        const Language& l = LanguageOf(lang);
        EXPECT_EQ(l.type, lang);
        EXPECT_EQ(l.code, EnumName(lang));  // the settings store the name
        EXPECT_TRUE(codes.insert(std::string(l.code)).second) << l.code;
        EXPECT_TRUE(columns.insert(l.column).second) << l.column;
        EXPECT_STREQ(md::kLangSuffixes[static_cast<std::size_t>(lang)], l.column);
        EXPECT_FALSE(l.localeLang.empty()) << l.code;
    }
}

TEST(Languages, EachIsDrawnInTheFaceOfItsScript) {
    const std::pair<LangType, gfx::FontFace> cases[] = {
        {LangType::ja, gfx::FontFace::JP},   {LangType::en, gfx::FontFace::JP},
        {LangType::zhcn, gfx::FontFace::SC}, {LangType::zhtw, gfx::FontFace::TC},
        {LangType::ko, gfx::FontFace::KR},
    };
    for (const auto& [lang, face] : cases) EXPECT_EQ(LanguageOf(lang).face, face) << EnumName(lang);
}

TEST(Languages, CodesAreExactAndListedInOrder) {
    for (const Language& l : kLanguages) EXPECT_EQ(LangFromCode(l.code), l.type) << l.code;
    for (const char* bad : {"", "JA", "zh", "zhcn ", "jp", "kr"}) EXPECT_FALSE(LangFromCode(bad)) << bad;
    EXPECT_EQ(LangCodeList(), "ja, en, zhcn, zhtw, ko");
    EXPECT_EQ(LangCodeList("or"), "ja, en, zhcn, zhtw or ko");
}

}  // namespace
}  // namespace ad
