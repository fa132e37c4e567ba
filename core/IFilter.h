#pragma once
// A release filter: the kind ids of the entities a dragged object may hover over and be given to.
// A set, so the order of ids and repeated ids never change a match.
#include <initializer_list>
#include <span>
#include <unordered_set>

class IFilter {
public:
    // Adds each id (one already present stays once).
    void AddInteractors(std::initializer_list<int> ids);
    void AddInteractors(std::span<const int> ids);
    // Removes each id; ids not present are ignored.
    void RemoveInteractors(std::initializer_list<int> ids);
    void RemoveInteractors(std::span<const int> ids);
    // Empties the filter.
    void Reset() { interactors.clear(); }
    // True when the id is in the filter.
    bool IsMatch(int id) const { return interactors.contains(id); }
    bool IsEmpty() const { return interactors.empty(); }

    std::unordered_set<int> interactors;
};
