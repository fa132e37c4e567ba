#pragma once
// The ordered list of guids that the character palette shows: a guid is in it at most once, in the
// order it was added.
#include <string>
#include <vector>

class PaletteTab {
public:
    virtual ~PaletteTab() = default;
    // False when the guid is there already; otherwise appends it and answers true.
    virtual bool Add(const std::string& guid);
    // Add for each guid in order; always true.
    virtual bool AddAll(const std::vector<std::string>& guids);
    // Removes the first equal entry; true when one was removed.
    virtual bool Remove(const std::string& guid);
    // Remove for each guid in order.
    virtual void RemoveAll(const std::vector<std::string>& guids);

    std::vector<std::string> characters;
};
