#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterStoryDB.h"
#include "masterdata/MasterTalkerDB.h"

namespace {

using ad::MasterTalkerDBData;

struct SpeakerCase {
    const char* key;
    int id;
    const char* names[5];  // ja, en, zhcn, zhtw, ko: as the story lines of each language write them
};

const SpeakerCase kSpeakers[] = {
    {"tk0", 0, {"カンテン", "Kanten", "坎滕", "坎滕", "칸텐"}},
    {"tk1", 1, {"サツキ", "Satsuki", "纱月", "紗月", "사츠키"}},
    {"tk2", 2, {"アキト", "Akito", "秋人", "秋人", "아키토"}},
    {"tk3", 3, {"ミナミ", "Minami", "美波", "美波", "미나미"}},
    {"tk4", 4, {"ギダン", "Gidan", "基丹", "基丹", "기단"}},
    {"tk5", 5, {"エイジン", "Eijin", "艾金", "艾金", "에이진"}},
    {"tk6", 6, {"運び屋", "Porter", "运送人", "運送人", "운반꾼"}},
    {"tk7", 7, {"幻獣", "Phantom Beast", "幻兽", "幻獸", "환수"}},
    {"tk8", 8, {"ミニギダン", "Mini Gidan", "迷你基丹", "迷你基丹", "미니 기단"}},
    {"tk9", 9, {"ミナミ", "Minami", "美波", "美波", "미나미"}},
};

}  // namespace

TEST(TalkerTable, HoldsTheTenSpeakersInOrder) {
    const auto& table = MasterTalkerDBData::allData();
    ASSERT_EQ(table.size(), std::size(kSpeakers));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SpeakerCase& c = kSpeakers[i];
        SCOPED_TRACE(c.key);
        const auto& row = table[i];
        EXPECT_EQ(row._key, c.key);
        EXPECT_EQ(row._id, "tk");
        EXPECT_EQ(row._index, c.id);
        EXPECT_EQ(row._sprID, c.id);
        ASSERT_EQ(row._name.size(), 5u);
        for (int lang = 0; lang < 5; ++lang) EXPECT_EQ(row._name[lang], c.names[lang]) << "lang " << lang;
        EXPECT_EQ(MasterTalkerDBData::Get(c.key), &row);
    }
}

TEST(TalkerTable, LookupIsExact) {
    for (const char* key : {"tk10", "tk", "TK1", "tk01", "tk-1", " tk1", "tk1 ", ""}) {
        EXPECT_EQ(MasterTalkerDBData::Get(key), nullptr) << key;
    }
    // The same key gives the same row object every time.
    EXPECT_EQ(MasterTalkerDBData::Get("tk1"), MasterTalkerDBData::Get(std::string("tk") + "1"));
}

TEST(TalkerTable, StorySpeakersHaveRows) {
    // The ids that the story's Set, Change and Talk rows name.
    for (int id : {0, 1, 2, 3, 4, 6, 8, 9}) {
        EXPECT_NE(MasterTalkerDBData::Get("tk" + std::to_string(id)), nullptr) << id;
    }
    // Minami has two portraits under one name.
    const auto* a = MasterTalkerDBData::Get("tk3");
    const auto* b = MasterTalkerDBData::Get("tk9");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->_name, b->_name);
    EXPECT_NE(a->_sprID, b->_sprID);
}

TEST(TalkerTable, NamesAreTheOnesTheStoryLinesUse) {
    // Where a Japanese line names a speaker, the other languages' lines mostly name them too
    // (a translation may drop a name), and then in the speaker table's spelling.
    for (const SpeakerCase& c : kSpeakers) {
        if (c.id == 6 || c.id == 7 || c.id == 8) continue;  // called by a common noun, or never named
        SCOPED_TRACE(c.key);
        int named = 0;
        int found[5] = {};
        for (const auto& row : ad::MasterStoryDBData::allData()) {
            if (row._talk[0].find(c.names[0]) == std::string::npos) continue;
            ++named;
            for (int lang = 1; lang < 5; ++lang)
                found[lang] += row._talk[lang].find(c.names[lang]) != std::string::npos;
        }
        EXPECT_GT(named, 0);
        for (int lang = 1; lang < 5; ++lang) EXPECT_GE(2 * found[lang], named) << "lang " << lang;
    }
}

TEST(TalkerTable, DumpsBackToItsDataFile) {
    std::ostringstream os;
    MasterTalkerDBData::allData().Dump(os);
    EXPECT_EQ(os.str(), ad::data::Find("talker"));
}

TEST(TalkerTable, CastNamesFollowTheSpeakerIds) {
    // The cast list agrees with the rows' English names, spaces aside, except at 7, where it
    // names Minami's phantom form and the row holds the phantom beast; 9 has no cast name.
    struct Case {
        int id;
        const char* name;
        bool sameSpeaker;
    };
    const Case cases[] = {{0, "Kanten", true}, {1, "Satsuki", true},        {2, "AkitoBlack", true},
                          {3, "Minami", true}, {4, "Gidan", true},          {5, "Eijin", true},
                          {6, "Porter", true}, {7, "MinamiPhantom", false}, {8, "MiniGidan", true},
                          {9, "", false}};
    ASSERT_EQ(ad::EnumCount<ad::TalkerType>(), 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto type = static_cast<ad::TalkerType>(c.id);
        EXPECT_EQ(ad::EnumName(type), c.name);
        const auto* row = MasterTalkerDBData::Get("tk" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        std::string english = row->_name[1];
        std::erase(english, ' ');
        EXPECT_EQ(std::string_view(c.name).starts_with(english), c.sameSpeaker) << english;
    }
}
