#pragma once
// The data/*.tsv files compiled into the binary.
#include <string>
#include <string_view>
#include <vector>

namespace ad::data {

// Bytes of data/<name>.tsv, or an empty view when there is no such file.
std::string_view Find(std::string_view name);
bool Has(std::string_view name);
std::vector<std::string> Names();

}  // namespace ad::data
