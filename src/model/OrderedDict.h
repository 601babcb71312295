#pragma once
// A small dictionary that keeps insertion order. Mod and condition dictionaries hold a
// handful of kinds, and some of them are iterated (conditions to inflict, shard sums), so
// a vector with a linear lookup is both faster than a hash map and keeps the order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace ad {

template <class K, class V>
class OrderedDict {
  public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    bool Has(K key) const { return Find(key) != nullptr; }
    const V* Find(K key) const {
        for (const Entry& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    V* Find(K key) {
        for (Entry& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    // The value of key, or fallback when absent.
    V Get(K key, V fallback = V{}) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }
    // Replaces the value, or appends the entry when the key is new.
    void Set(K key, V value) {
        if (V* v = Find(key))
            *v = std::move(value);
        else
            entries_.emplace_back(key, std::move(value));
    }
    // Adds to the value (saturating for int), or appends the entry when the key is new.
    void Add(K key, V value) {
        if (V* v = Find(key)) {
            if constexpr (std::is_same_v<V, int>)
                *v = SaturatingAdd(*v, value);
            else
                *v += value;
        } else {
            entries_.emplace_back(key, std::move(value));
        }
    }
    bool Erase(K key) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool operator==(const OrderedDict&) const = default;

  private:
    // Like UtilityMgr::SumInt: held at the 32-bit range instead of wrapping.
    static int SaturatingAdd(int a, int b) {
        const std::int64_t sum = static_cast<std::int64_t>(a) + b;
        if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(sum);
    }

    std::vector<Entry> entries_;
};

}  // namespace ad
