#pragma once
// The two currencies: money as one count, magic stones as a free and a paid count.
//
//   DataMgr::Inst()->AddMoney(run.totalMoney, true);           // saturates at the int maximum
//   if (!DataMgr::Inst()->CnsmMoney(price, true, true)) return; // refused: "UI_NotEnoughMoney" toast
//   DataMgr::Inst()->CnsmStone(cost, true, true);              // paid stones go first
//
// Spends and paid-stone additions save at once; money and free-stone additions save when
// asked. The save layer writes both counts straight into the fields before start-up reads them.
//
// Packs the store delivers are credited through DeliverPacks: each transaction once, whole or
// not at all, committed with the transaction ids in the stone file before the store may
// consume them.
//
//   auto out = DataMgr::Inst()->DeliverPacks({{"sim-7", 2700}});
//   if (out[0] == PackOutcome::Credited) ...   // show the thanks; then confirm to the store
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "managers/ViewPorts.h"
#include "model/Enums.h"
#include "managers/SaveSections.h"
#include "toolkit/Singleton.h"

namespace ad {

// One purchase as the store hands it over: its transaction and the paid stones it grants.
struct PackDelivery {
    std::string transactionId;
    int stones = 0;
};

// Credited: added and committed, the store may consume it. AlreadyCredited: an earlier delivery
// of the same transaction was, so it may be consumed without adding. NoRoom: the paid count
// would pass the int maximum; NotSaved: the commit failed. Neither of those two may be consumed.
AD_ENUM(PackOutcome, Credited, AlreadyCredited, NoRoom, NotSaved)

class DataMgr : public Singleton<DataMgr>, public ISaveSections {
  public:
    // Money ("MONEY_NUM") and Stone ("STONE_NUM", "IAP_CONSUMED").
    void WriteSection(SaveFileName cat, SectionWriter& out) const override;
    void ReadSection(SaveFileName cat, const SectionReader& in) override;

    int moneyNum = 0;
    std::array<int, 2> stoneNum{};               // by StoneType: free, paid
    std::set<std::string> consumedTransactions;  // "IAP_CONSUMED": the store's, once credited
    TextField moneyTMP;
    TextField stoneTMP;

    void AddMoney(int num, bool withSave);
    bool CheckMoney(int num) const { return moneyNum >= num; }
    bool CnsmMoney(int num, bool withAlart, bool withUpdate);

    void AddFreeStone(int num, bool withSave);
    // Always saved.
    void AddPaidStone(int num, bool withUpdate);
    // Credits the packs in order (a transaction twice counts once) and commits every credit in
    // one write of the stone file; the outcomes are in the packs' order. When the write fails
    // nothing of the call stays credited.
    std::vector<PackOutcome> DeliverPacks(const std::vector<PackDelivery>& packs);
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
};

}  // namespace ad
