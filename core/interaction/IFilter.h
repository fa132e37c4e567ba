#pragma once
// A release filter: the kind ids of the entities a dragged object may hover over and be given to.
// A set, so the order of ids and repeated ids never change a match. Ids of the kind table are bits
// held inline; any other id goes to a small sorted list, so building a room allocates nothing here.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

class IFilter {
public:
    // Adds each id (one already present stays once).
    void AddInteractors(std::initializer_list<int> ids);
    void AddInteractors(std::span<const int> ids);
    // Removes each id; ids not present are ignored.
    void RemoveInteractors(std::initializer_list<int> ids);
    void RemoveInteractors(std::span<const int> ids);
    // Empties the filter.
    void Reset();
    // True when the id is in the filter.
    bool IsMatch(int id) const;
    bool IsEmpty() const;
    // The ids in the filter, ascending.
    std::vector<int> Interactors() const;

    // Bits for the kind ids that ID names; enough words for all of them.
    static constexpr int WORDS = 3;

private:
    std::array<std::uint64_t, WORDS> known{};
    std::vector<int> others; // ids outside the kind table, ascending
};
