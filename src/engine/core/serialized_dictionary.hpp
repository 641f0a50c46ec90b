#pragma once
// A dictionary that content files can hold. Its stored form is two lists, `keyData` and
// `valueData`, index-aligned; the live form is a hash map. beforeStore() writes the lists from
// the map and afterLoad() rebuilds the map from them: a later duplicate key overwrites an
// earlier one, and the surplus of the longer list is ignored. Enumeration follows the order in
// which each key was first set, so a dictionary read from a file walks in authored order.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

template <class K, class V, class Hash = std::hash<K>>
class SerializedDictionary {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    /// The stored form; read only by the two hooks.
    std::vector<K> keyData;
    std::vector<V> valueData;

    /// The store hook: the lists become the map's entries in enumeration order.
    void beforeStore() {
        keyData.clear();
        valueData.clear();
        for (const auto& [k, v] : entries_) {
            keyData.push_back(k);
            valueData.push_back(v);
        }
    }
    /// The load hook: the map becomes the pairs of the lists.
    void afterLoad() {
        clear();
        const std::size_t n = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < n; ++i) set(keyData[i], valueData[i]);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(const K& key) const { return index_.contains(key); }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    /// Replaces the value of a key that is there (keeping its place), or adds it at the end.
    V& set(const K& key, V value) {
        if (V* v = find(key)) return *v = std::move(value);
        index_.emplace(key, entries_.size());
        return entries_.emplace_back(key, std::move(value)).second;
    }
    /// The entry at a place of the enumeration order, as in a list of pairs.
    const value_type& operator[](std::size_t index) const { return entries_[index]; }
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        return true;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t, Hash> index_;
};

/// JSON form: the stored lists {"keyData": [...], "valueData": [...]}.
template <class Json, class K, class V, class H>
void to_json(Json& j, const SerializedDictionary<K, V, H>& d) {
    auto stored = d;
    stored.beforeStore();
    j = Json::object();
    j["keyData"] = stored.keyData;
    j["valueData"] = stored.valueData;
}

/// Reads the stored lists, or an authored object {"key": value, ...} whose member names are the
/// keys (numbers for a numeric key type), then runs the load hook. Throws std::invalid_argument
/// (or the JSON library's errors) on a wrong shape.
template <class Json, class K, class V, class H>
void from_json(const Json& j, SerializedDictionary<K, V, H>& d) {
    d.keyData.clear();
    d.valueData.clear();
    if (j.is_object() && j.contains("keyData") && j.contains("valueData")) {
        d.keyData = j.at("keyData").template get<std::vector<K>>();
        d.valueData = j.at("valueData").template get<std::vector<V>>();
    } else {
        if (!j.is_object()) throw std::invalid_argument("expected an object or keyData and valueData lists");
        for (auto it = j.begin(); it != j.end(); ++it) {
            if constexpr (std::is_integral_v<K>)
                d.keyData.push_back(static_cast<K>(std::stoll(it.key())));
            else
                d.keyData.push_back(K(it.key()));
            d.valueData.push_back(it->template get<V>());
        }
    }
    d.afterLoad();
}

}  // namespace eng
