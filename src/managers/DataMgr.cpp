#include "managers/DataMgr.h"

#include <limits>

#include <cstdlib>

#include "engine/core/NumberText.h"
#include "managers/SaveMgr.h"
#include "managers/SaveForms.h"
#include "toolkit/UtilityMgr.h"

namespace ad {

namespace {

void SaveCategory(SaveFileName fileName) {
    if (SaveMgr* save = SaveMgr::Inst()) save->Save(fileName, true);
}

// SumInt of a count and minus num; num is a 32-bit int, so -num is taken in 64 bits.
int SubtractSaturating(int count, int num) {
    const std::int64_t r = std::int64_t{count} - num;
    if (r > INT32_MAX) return INT32_MAX;
    if (r < INT32_MIN) return INT32_MIN;
    return static_cast<int>(r);
}

// A spend of a negative amount would pay the player; callers only pass prices and costs.
bool RefuseNegative(const char* op, int num) {
    if (num >= 0) return false;
    log::Error(std::string("[DataMgr] ") + op + " refused a negative amount: " + std::to_string(num));
    return true;
}

}  // namespace

void DataMgr::AddMoney(int num, bool withSave) {
    moneyNum = UtilityMgr::SumInt(moneyNum, num);
    UpdateMoneyTMP();
    if (withSave) SaveCategory(SaveFileName::Money);
}

bool DataMgr::CnsmMoney(int num, bool withAlart, bool withUpdate) {
    if (RefuseNegative("CnsmMoney", num)) return false;
    if (moneyNum < num) {
        if (withAlart) View().ShowMsgByLangID("UI_NotEnoughMoney");
        return false;
    }
    moneyNum = SubtractSaturating(moneyNum, num);
    if (withUpdate) UpdateMoneyTMP();
    SaveCategory(SaveFileName::Money);
    return true;
}

void DataMgr::AddFreeStone(int num, bool withSave) {
    int& free = stoneNum[static_cast<int>(StoneType::free)];
    free = UtilityMgr::SumInt(free, num);
    UpdateStoneTMP();
    if (withSave) SaveCategory(SaveFileName::Stone);
}

void DataMgr::AddPaidStone(int num, bool withUpdate) {
    int& paid = stoneNum[static_cast<int>(StoneType::paid)];
    paid = UtilityMgr::SumInt(paid, num);
    if (withUpdate) UpdateStoneTMP();
    SaveCategory(SaveFileName::Stone);
}

std::vector<PackOutcome> DataMgr::DeliverPacks(const std::vector<PackDelivery>& packs) {
    std::vector<PackOutcome> out;
    out.reserve(packs.size());
    const std::array<int, 2> stonesBefore = stoneNum;
    const std::set<std::string> consumedBefore = consumedTransactions;
    int& paid = stoneNum[static_cast<int>(StoneType::paid)];
    bool credited = false;
    for (const PackDelivery& p : packs) {
        if (consumedTransactions.count(p.transactionId)) {
            out.push_back(PackOutcome::AlreadyCredited);
        } else if (p.stones < 0 || std::int64_t{paid} + p.stones > INT32_MAX) {
            // A sum that saturates would keep part of the pack, so none of it is taken.
            out.push_back(PackOutcome::NoRoom);
        } else {
            paid += p.stones;
            consumedTransactions.insert(p.transactionId);
            out.push_back(PackOutcome::Credited);
            credited = true;
        }
    }
    if (!credited) return out;
    // One category: its file replaced whole is the commit. Inside another action's unit it would
    // only be noted, and the store told before the stones were safe.
    SaveMgr* save = SaveMgr::Inst();
    if (save && save->fileMgr.InUnit()) log::Error("[DataMgr] packs delivered inside an open save unit");
    if (!save || save->fileMgr.InUnit() || !save->Save(SaveFileName::Stone, true)) {
        log::Error("[DataMgr] the stone file was not written; the delivered packs stay with the store");
        stoneNum = stonesBefore;
        consumedTransactions = consumedBefore;
        if (save) save->Save(SaveFileName::Stone, false);  // the file's copy in memory agrees again
        for (PackOutcome& o : out)
            if (o == PackOutcome::Credited) o = PackOutcome::NotSaved;
        return out;
    }
    UpdateStoneTMP();
    return out;
}

bool DataMgr::CheckStone(int num, bool withAlart) {
    if (StoneTotal() >= num) return true;
    if (withAlart) View().ShowMsgByLangID("UI_NotEnoughMagicStone");
    return false;
}

bool DataMgr::CnsmStone(int num, bool withAlart, bool withUpdate) {
    if (RefuseNegative("CnsmStone", num)) return false;
    if (StoneTotal() < num) {
        if (withAlart) View().ShowMsgByLangID("UI_NotEnoughMagicStone");
        return false;
    }
    int& paid = stoneNum[static_cast<int>(StoneType::paid)];
    int& free = stoneNum[static_cast<int>(StoneType::free)];
    int rest = num;
    if (paid > 0) {
        if (paid < rest) {
            rest -= paid;
            paid = 0;
        } else {
            paid -= rest;
            rest = 0;
        }
    }
    if (rest > 0) free = SubtractSaturating(free, rest);
    if (withUpdate) UpdateStoneTMP();
    SaveCategory(SaveFileName::Stone);
    return true;
}

void DataMgr::UpdateMoneyTMP() {
    moneyTMP.SetText(FormatN0(moneyNum));
}

void DataMgr::UpdateStoneTMP() {
    stoneTMP.SetText(GetStoneNumStr());
}

std::string DataMgr::GetStoneNumStr() const {
    if (paidStone() > 0) return FormatN0(freeStone()) + "[" + FormatN0(paidStone()) + "]";
    return FormatN0(freeStone());
}

void DataMgr::OnLoad() {
    UpdateMoneyTMP();
    UpdateStoneTMP();
}

void DataMgr::WriteSection(SaveFileName cat, SectionWriter& out) const {
    if (cat == SaveFileName::Money) out.Put("MONEY_NUM", moneyNum);
    if (cat == SaveFileName::Stone) {
        out.Put("STONE_NUM", storage::Json::array({stoneNum[0], stoneNum[1]}));
        // With the stones they paid for, so one file replace commits both; a game that never
        // bought keeps the file as it was.
        if (!consumedTransactions.empty())
            out.Put("IAP_CONSUMED", saveform::TransactionIdsToJson(consumedTransactions));
        else
            out.Erase("IAP_CONSUMED");
    }
}

void DataMgr::ReadSection(SaveFileName cat, const SectionReader& in) {
    if (cat == SaveFileName::Money)
        moneyNum =
            saveform::ReadInt(in.Find("MONEY_NUM"), "MONEY_NUM", 0, 0, std::numeric_limits<int>::max());
    if (cat == SaveFileName::Stone) {
        stoneNum = saveform::ReadStoneNum(in.Find("STONE_NUM"));
        consumedTransactions = saveform::ReadTransactionIds(in.Find("IAP_CONSUMED"));
    }
}

}  // namespace ad
