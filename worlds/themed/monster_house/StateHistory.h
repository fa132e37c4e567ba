#pragma once
// The states an object went through, each with the (scaled) time it began, so that what follows the
// object can act on the state that was current some seconds ago: a door's slots settle on the state
// one duration earlier without a delayed action per slot per frame. Shared with the other packs.
#include <optional>
#include <utility>
#include <vector>

namespace MonsterHouse {

class StateHistory {
public:
    // Notes state at time now when it differs from the latest one; the first note starts the history.
    void Note(int state, double now) {
        if (!changes.empty() && changes.back().second == state) return;
        changes.emplace_back(now, state);
    }
    // The state current at time at; none before the first note.
    std::optional<int> At(double at) const {
        // Frame times are sums of float steps: a change noted a hair after `at` counts as at it.
        constexpr double kSlack = 1e-6;
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            if (it->first <= at + kSlack) return it->second;
        return std::nullopt;
    }
    // What the followers of a two-state object (0 closed, 1 open) do now: switch on when the open state
    // was current openDelay seconds ago, off when the closed one was closeDelay seconds ago, else
    // nothing. When both fall due the later sample wins, as the action scheduled later runs last.
    std::optional<bool> Due(double now, double openDelay, double closeDelay) const {
        const std::optional<int> openThen = At(now - openDelay), closedThen = At(now - closeDelay);
        const bool on = openThen == 1, off = closedThen == 0;
        if (on && off) return openDelay < closeDelay;
        if (on) return true;
        if (off) return false;
        return std::nullopt;
    }
    // Drops the changes no look-up of up to `keep` seconds back can reach any more.
    void Forget(double now, double keep) {
        size_t reachable = 0; // the change current at now - keep, and all after it
        for (size_t i = 0; i < changes.size(); ++i)
            if (changes[i].first <= now - keep) reachable = i;
        if (reachable > 0) changes.erase(changes.begin(), changes.begin() + static_cast<long>(reachable));
    }
    bool Empty() const { return changes.empty(); }

private:
    std::vector<std::pair<double, int>> changes;
};

} // namespace MonsterHouse
