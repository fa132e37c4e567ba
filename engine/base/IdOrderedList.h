#pragma once
// A dense list of engine objects in instance-id order, for the frame passes that visit only the objects
// with work to do (playing animators, sounding sources). A pass visits the objects listed when it
// began, in id order: one removed meanwhile is skipped, one added meanwhile waits for the next pass,
// and one removed and added again keeps its place. So a pass behaves as a walk over a copy of a map
// keyed by id would, without the map or the copy.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T> class IdOrderedList {
public:
    void Add(T* item) {
        const int id = item->GetInstanceID();
        auto it = Find(entries, id);
        if (it != entries.end() && it->id == id) {
            it->item = item;
            return;
        }
        if (passes > 0) {
            auto p = Find(pending, id);
            if (p == pending.end() || p->id != id) pending.insert(p, Entry{id, item});
            return;
        }
        entries.insert(it, Entry{id, item});
    }

    void Remove(const T* item) {
        const int id = item->GetInstanceID();
        auto p = Find(pending, id);
        if (p != pending.end() && p->id == id) pending.erase(p);
        auto it = Find(entries, id);
        if (it == entries.end() || it->id != id || !it->item) return;
        if (passes > 0) {
            it->item = nullptr; // the pass walks by index: the hole goes when it ends
            holes = true;
        } else {
            entries.erase(it);
        }
    }

    bool Contains(const T* item) const {
        const int id = item->GetInstanceID();
        auto it = std::lower_bound(entries.begin(), entries.end(), id, [](const Entry& e, int v) { return e.id < v; });
        if (it != entries.end() && it->id == id && it->item) return true;
        auto p = std::lower_bound(pending.begin(), pending.end(), id, [](const Entry& e, int v) { return e.id < v; });
        return p != pending.end() && p->id == id;
    }

    // Calls visit(T*) on every object listed when the pass began that is still listed when reached.
    template <typename F> void ForEach(F&& visit) {
        ++passes;
        struct End {
            IdOrderedList& list;
            ~End() {
                if (--list.passes == 0) list.Settle();
            }
        } end{*this};
        const std::size_t n = entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The objects lie scattered over the heap: asking for one a few places ahead lets its memory
            // arrive while this one runs, instead of each visit waiting for its own.
            if (i + kAhead < n) Prefetch(entries[i + kAhead].item);
            if (T* item = entries[i].item) visit(item);
        }
    }

    std::size_t Size() const {
        std::size_t n = pending.size();
        for (const Entry& e : entries) n += e.item != nullptr;
        return n;
    }
    void Clear() {
        entries.clear();
        pending.clear();
        holes = false;
    }

private:
    static constexpr std::size_t kAhead = 6;
    static constexpr std::size_t kCacheLine = 64;
    static constexpr std::size_t kPrefetchedBytes = sizeof(T) < 512 ? sizeof(T) : 512;
    static void Prefetch(const T* item) {
        if (!item) return;
        const char* at = reinterpret_cast<const char*>(item);
        for (std::size_t offset = 0; offset < kPrefetchedBytes; offset += kCacheLine) __builtin_prefetch(at + offset);
    }

    struct Entry {
        int id;
        T* item; // null: removed during a pass
    };
    using Entries = std::vector<Entry>;
    static typename Entries::iterator Find(Entries& list, int id) {
        return std::lower_bound(list.begin(), list.end(), id, [](const Entry& e, int v) { return e.id < v; });
    }
    void Settle() {
        if (holes) std::erase_if(entries, [](const Entry& e) { return !e.item; });
        holes = false;
        for (const Entry& e : pending) entries.insert(Find(entries, e.id), e);
        pending.clear();
    }

    Entries entries;
    Entries pending; // added during a pass, in id order
    int passes = 0;
    bool holes = false;
};

} // namespace engine
