#pragma once
// Dictionary access that never fails on a repeated or missing key.
#include <utility>

class DictionaryExtension {
public:
    DictionaryExtension() = delete;

    // Sets the value of key, adding the key when it is missing.
    template <typename Map, typename K, typename V> static void AddSafe(Map& dictionary, const K& key, V&& value) {
        dictionary.insert_or_assign(key, std::forward<V>(value));
    }
    // The value of key, or defValue when the key is missing.
    template <typename Map, typename K>
    static typename Map::mapped_type GetSafe(const Map& dictionary, const K& key,
                                             const typename Map::mapped_type& defValue) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? defValue : it->second;
    }
};
