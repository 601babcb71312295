#pragma once
// The developer overlay: a "+" button cycling through no menu, TEST and DEBUG, each a list of
// named actions. The actions are callable from code by their labels, so the command line and
// an overlay drawer run the same ones:
//
//   DebugMgr::Inst()->RunAction("お金 +1000");
//   for (const DebugAction& a : *DebugMgr::Inst()->ShownActions()) ...   // null at index 0
//
// The overlay is drawn only while enableDebugButton is on; the actions work either way.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subject.h"
#include "toolkit/Singleton.h"

namespace ad {

class WpnAttr;

struct DebugAction {
    std::function<void()> act;
    std::string name;
    bool isSet = false;  // false: a spacer
};

// A value that tells its subscribers when it changes.
template <class T>
class ObservableValue {
  public:
    explicit ObservableValue(T v = T{}) : value_(v) {}
    const T& Value() const { return value_; }
    void SetValue(T v) {
        if (v == value_) return;
        value_ = v;
        changed_.OnNext(value_);
    }
    const Subject<T>& Changed() const { return changed_; }

  private:
    T value_;
    Subject<T> changed_;
};

class DebugMgr : public Singleton<DebugMgr> {
  public:
    static constexpr float kFastTimeScale = 3.0f;

    bool enableDebugButton = false;
    std::vector<DebugAction> testActions;
    std::vector<DebugAction> debugActions;
    int debugIndex = 0;  // 0 none, 1 TEST, 2 DEBUG
    bool isFast = false;
    ObservableValue<bool> highSpeedMode{false};
    ObservableValue<int> timeScale{1};
    std::vector<std::string> dngnIDs;
    std::vector<std::string> dngnNames;
    bool bannerIsOn = true;

    void SetTest(std::string name, std::function<void()> act);
    void SetDebug(std::string name, std::function<void()> act);
    void SetTestSpace();
    void SetDebugSpace();

    // The "+" button: 0 -> 1 -> 2 -> 0.
    void PressPlus() { debugIndex = (debugIndex + 1) % 3; }
    // "TEST", "DEBUG", or empty at index 0.
    std::string ShownTitle() const;
    // The entries of the menu shown; null at index 0.
    const std::vector<DebugAction>* ShownActions() const;
    // Runs the set entry with that label, TEST first, then DEBUG; false (logged) when none.
    bool RunAction(std::string_view name);

    // Deletes every save file, then quits.
    void Reset();
    // Time scale 3 while on, 1 while off.
    void SpeedUp();
    // Every map node open, every area unlocked; saves the map.
    void OpenAllMap();

    void UpdateDngnData();
    void DebugModDicts();
    // A weapon as a kill in that dungeon drops it (a random enemy of its list, the drop level
    // and rarity of a run, mod rank 1), added to the inventory and saved. An unknown dungeon
    // is logged and makes nothing.
    std::shared_ptr<WpnAttr> CreateDropWeaponInDngn(const std::string& dngnID);
    void ShowBanner() { bannerIsOn = !bannerIsOn; }
    void startFromTitle();
    void showTest() {}

  protected:
    void Start() override;

  private:
    void SetTimeScale(float scale);
    void ApplyHighSpeed();
};

}  // namespace ad
