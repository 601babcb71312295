#pragma once
// The records of the story talk player: one queued step (Talk), one speaker on stage
// (Talker), the looks, and what the talk asks of the rest of the game (ITalkHost).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "model/Enums.h"  // TalkType

namespace ad {

AD_ENUM(TalkMode, Normal, Sepia, Cinematic)

// One queued step of a talk.
struct Talk {
    TalkType type = TalkType::Set;
    int talkerID = 0;  // speaker (Set, Change, Talk) or item picture (Item)
    // The speaker's name (Set, Change); empty for the other steps; unset for a spoken line.
    std::optional<std::string> name = std::string();
    int pos = 0;
    bool isVisible = false;
    std::string talk;  // the spoken line

    Talk() = default;
    Talk(TalkType type_, int talkerID_, std::string name_, int pos_, bool isVisible_)
        : type(type_), talkerID(talkerID_), name(std::move(name_)), pos(pos_), isVisible(isVisible_) {}
    Talk(TalkType type_, bool isVisible_) : type(type_), isVisible(isVisible_) {}
    explicit Talk(TalkType type_) : type(type_) {}
    Talk(TalkType type_, int pos_) : type(type_), pos(pos_) {}
    Talk(TalkType type_, int pos_, bool isVisible_) : type(type_), pos(pos_), isVisible(isVisible_) {}
    // A spoken line.
    Talk(int talkerID_, std::string talk_)
        : type(TalkType::Talk), talkerID(talkerID_), name(std::nullopt), talk(std::move(talk_)) {}
};

// A speaker on stage.
struct Talker {
    int talkerID = 0;
    std::string name;
    int pos = 0;
    bool isVisible = false;
    Talker(int talkerID_, std::string name_, int pos_, bool isVisible_)
        : talkerID(talkerID_), name(std::move(name_)), pos(pos_), isVisible(isVisible_) {}
};

// What a talk's end steps ask of the game: whether the first stage is cleared (Welcome),
// the welcome dialog and the credits. The view manager implements it; without one the
// panel uses the scene's view ports and logs the credits it cannot open.
class ITalkHost {
  public:
    virtual ~ITalkHost() = default;
    virtual bool CheckMapIsCleared(std::string_view mapID) = 0;
    virtual void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) = 0;
    virtual void ShowCredit() = 0;
};

// Writes every call down ("CheckMapIsCleared m1_0", "ShowDialogByLangID <title> <msg>",
// "ShowCredit"), for tests and the demo.
class RecordingTalkHost : public ITalkHost {
  public:
    std::vector<std::string> calls;
    bool cleared = false;  // the answer to CheckMapIsCleared

    bool CheckMapIsCleared(std::string_view mapID) override {
        calls.push_back("CheckMapIsCleared " + std::string(mapID));
        return cleared;
    }
    void ShowDialogByLangID(std::string_view titleLangID, std::string_view msgLangID) override {
        calls.push_back("ShowDialogByLangID " + std::string(titleLangID) + " " + std::string(msgLangID));
    }
    void ShowCredit() override { calls.push_back("ShowCredit"); }
};

}  // namespace ad
