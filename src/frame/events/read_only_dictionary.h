/*
 * Wraps a std::map behind an interface that has both reading and changing methods. Reads are
 * forwarded to the map through a pointer, while the changing methods all end in ReadOnly(), which
 * throws. Keys(), Values() and CopyTo() hand out copies that no longer follow the map.
 */
#pragma once
// A read-only view of a dictionary: reads go to the wrapped map, so later changes to it show
// through; every change through the view fails.

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class TKey, class TValue>
class ReadOnlyDictionary {
public:
    using Map = std::map<TKey, TValue>;
    using Pair = std::pair<const TKey, TValue>;

    // Stores only the address, so the map must outlive the view and its copies.
    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(&dictionary) {}

    bool ContainsKey(const TKey& key) const { return _dictionary->contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto found = _dictionary->find(key);
        // On a missing key `value` keeps what the caller put in it.
        if (found == _dictionary->end()) return false;
        value = found->second;
        return true;
    }
    // Throws std::out_of_range for a key the dictionary lacks.
    const TValue& operator[](const TKey& key) const { return _dictionary->at(key); }
    // Keys come in the map's sort order, and Values() uses the same order, so position i in both
    // belongs to one entry as long as the map is unchanged between the calls.
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& entry : *_dictionary) keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& entry : *_dictionary) values.push_back(entry.second);
        return values;
    }
    int Count() const { return static_cast<int>(_dictionary->size()); }
    bool Contains(const std::pair<TKey, TValue>& item) const {
        const auto found = _dictionary->find(item.first);
        return found != _dictionary->end() && found->second == item.second;
    }
    // Copies the entries into `array` from `arrayIndex` on; throws std::out_of_range when they
    // do not fit.
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, int arrayIndex) const {
        // Checked before the first write, so a failed call leaves the array untouched. With 3
        // entries and an array of 5, index 2 fits (2 + 3 = 5) and index 3 throws (6 > 5). The
        // array is never grown.
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + _dictionary->size() > array.size()) {
            throw std::out_of_range("The entries do not fit into the array from that index");
        }
        auto at = array.begin() + arrayIndex;
        for (const auto& entry : *_dictionary) *at++ = entry;
    }
    bool IsReadOnly() const { return true; }

    typename Map::const_iterator begin() const { return _dictionary->begin(); }
    typename Map::const_iterator end() const { return _dictionary->end(); }

    void Add(const TKey&, const TValue&) { ReadOnly(); }
    bool Remove(const TKey&) { return ReadOnly(); }
    void Set(const TKey&, const TValue&) { ReadOnly(); }
    void Add(const std::pair<TKey, TValue>&) { ReadOnly(); }
    bool Remove(const std::pair<TKey, TValue>&) { return ReadOnly(); }
    void Clear() { ReadOnly(); }

private:
    // Declared bool although it never returns, so that the Remove overloads can use it in their
    // return statement.
    [[noreturn]] static bool ReadOnly() { throw NotSupportedException("This dictionary is read-only"); }

    const Map* _dictionary;
};
