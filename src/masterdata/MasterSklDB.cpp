/*
 * Vets the effect entries of each skill row while the table is built: Table's constructor calls
 * Fault once a row's cells are read, and a non-empty answer makes it log the row and leave it out.
 */
#include "masterdata/MasterSklDB.h"

#include <string_view>

namespace ad {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "<Name>_<decimal>": a name of letters, one '_', a value without sign or leading zeros that
// fits an int.
bool IsEffectEntry(std::string_view entry) {
    const std::size_t cut = entry.find('_');
    if (cut == std::string_view::npos || cut == 0) return false;
    const std::string_view name = entry.substr(0, cut), value = entry.substr(cut + 1);
    for (char c : name)
        if (!IsAsciiLetter(c)) return false;
    // Ten digits at most keep `v` far below the long long limit, so "Poison_2147483648" gets
    // through here and is turned down by the range test at the end.
    if (value.empty() || value.size() > 10 || (value.size() > 1 && value[0] == '0')) return false;
    long long v = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v <= 2147483647LL;
}

}  // namespace

std::string MasterSklDBRow::Fault(const MasterSklDBRow& row) {
    for (const auto* list : {&row._selfFx, &row._targetFx})
        for (const std::string& entry : *list)
            if (!IsEffectEntry(entry)) return "malformed effect entry '" + entry + "'";
    return {};
}

}  // namespace ad
