#include "masterdata/MasterEnemyDB.h"

#include <string_view>

namespace ad {

std::string MasterEnemyDBRow::Fault(const MasterEnemyDBRow& row) {
    // Each sub-pattern is a list of acts split at '_'; an empty act would name nothing.
    for (const std::string& sub : row._subPattern) {
        std::size_t start = 0;
        while (true) {
            const std::size_t cut = sub.find('_', start);
            const std::size_t end = cut == std::string::npos ? sub.size() : cut;
            if (end == start) return "sub-pattern '" + sub + "' has an empty act";
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
    }
    // The act cycle steps through the main patterns and picks one of each pattern's digits.
    if (row._mainPattern.empty()) return "no main pattern";
    for (const std::string& pattern : row._mainPattern) {
        int digits = 0;
        for (char c : pattern) {
            if (c == 'R') continue;
            if (c < '0' || c > '9') return "main pattern '" + pattern + "' holds '" + std::string(1, c) + "'";
            if (static_cast<std::size_t>(c - '0') >= row._subPattern.size())
                return "main pattern '" + pattern + "' names sub-pattern " + std::string(1, c) + " of " +
                       std::to_string(row._subPattern.size());
            ++digits;
        }
        if (digits == 0) return "main pattern '" + pattern + "' names no sub-pattern";
    }
    return {};
}

}  // namespace ad
