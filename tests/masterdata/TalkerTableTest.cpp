#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/data/EmbeddedData.h"
#include "masterdata/MasterTalkerDB.h"

namespace {

using ad::MasterTalkerDBData;

struct SpeakerCase {
    const char* key;
    int id;
    const char* name;
};

// Every row's name stands in all five languages.
const SpeakerCase kSpeakers[] = {
    {"tk0", 0, "カンテン"},   {"tk1", 1, "サツキ"},   {"tk2", 2, "アキト"}, {"tk3", 3, "ミナミ"},
    {"tk4", 4, "ギダン"},     {"tk5", 5, "エイジン"}, {"tk6", 6, "運び屋"}, {"tk7", 7, "幻獣"},
    {"tk8", 8, "ミニギダン"}, {"tk9", 9, "ミナミ"},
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
        for (int lang = 0; lang < 5; ++lang) EXPECT_EQ(row._name[lang], c.name) << "lang " << lang;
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

TEST(TalkerTable, DumpsBackToItsDataFile) {
    std::ostringstream os;
    MasterTalkerDBData::allData().Dump(os);
    EXPECT_EQ(os.str(), ad::data::Find("talker"));
}
