#pragma once
// The two currencies: money as one count, magic stones as a free and a paid count.
//
//   DataMgr::Inst()->AddMoney(run.totalMoney, true);           // saturates at the int maximum
//   if (!DataMgr::Inst()->CnsmMoney(price, true, true)) return; // refused: "UI_NotEnoughMoney" toast
//   DataMgr::Inst()->CnsmStone(cost, true, true);              // paid stones go first
//
// Spends and paid-stone additions save at once; money and free-stone additions save when
// asked. The save layer writes both counts straight into the fields before start-up reads them.
#include <array>
#include <cstdint>
#include <string>

#include "managers/ViewPorts.h"
#include "model/Enums.h"
#include "toolkit/Singleton.h"

namespace ad {

class DataMgr : public Singleton<DataMgr> {
  public:
    int moneyNum = 0;
    std::array<int, 2> stoneNum{};  // by StoneType: free, paid
    TextField moneyTMP;
    TextField stoneTMP;

    void AddMoney(int num, bool withSave);
    bool CheckMoney(int num) const { return moneyNum >= num; }
    bool CnsmMoney(int num, bool withAlart, bool withUpdate);

    void AddFreeStone(int num, bool withSave);
    // The store's purchase path: always saved.
    void AddPaidStone(int num, bool withUpdate);
    bool CheckStone(int num, bool withAlart);
    bool CnsmStone(int num, bool withAlart, bool withUpdate);

    int freeStone() const { return stoneNum[static_cast<int>(StoneType::free)]; }
    int paidStone() const { return stoneNum[static_cast<int>(StoneType::paid)]; }
    // Both counts together; may pass the int range.
    std::int64_t StoneTotal() const { return std::int64_t{freeStone()} + paidStone(); }

    void UpdateMoneyTMP();
    void UpdateStoneTMP();
    // "1,250[30]" with paid stones, "1,250" without.
    std::string GetStoneNumStr() const;
    void OnLoad();

    // "N0": thousands separated by ",", no decimals, whatever the locale.
    static std::string FormatN0(std::int64_t num);
};

}  // namespace ad
