// The textures of a back-end by id, with freed ids given out again: a texture made and freed
// again and again would otherwise make a table that grows for as long as the game runs.
// Ids stay as small as the most textures alive at once; the latest freed is reused first.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/backend/backend.h"

namespace lf {

template <class Entry>
class TextureTable {
public:
    // The id of a new entry: a freed one when there is one, else the next after the last.
    TextureId Add(const Entry& entry) {
        TextureId id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            slots_.emplace_back();
            id = static_cast<TextureId>(slots_.size());
        }
        slots_[id - 1] = {entry, true};
        ++live_;
        return id;
    }

    // The entry of a live id; null for 0, an unknown id or a freed one.
    Entry* Find(TextureId id) {
        if (id == 0 || id > slots_.size() || !slots_[id - 1].live) return nullptr;
        return &slots_[id - 1].entry;
    }
    const Entry* Find(TextureId id) const { return const_cast<TextureTable*>(this)->Find(id); }

    // Frees a live id for reuse; false (and nothing done) for any other.
    bool Remove(TextureId id) {
        if (Find(id) == nullptr) return false;
        slots_[id - 1] = {};
        free_.push_back(id);
        --live_;
        return true;
    }

    // Calls `f(entry)` for every live entry, then forgets them all.
    template <class F>
    void Clear(F&& f) {
        for (Slot& slot : slots_) {
            if (slot.live) f(slot.entry);
        }
        slots_.clear();
        free_.clear();
        live_ = 0;
    }

    size_t Live() const { return live_; }
    // Ids in use or free for reuse: the highest id given out so far.
    size_t Slots() const { return slots_.size(); }

private:
    struct Slot {
        Entry entry{};
        bool live = false;
    };
    std::vector<Slot> slots_;  // by id - 1
    std::vector<TextureId> free_;
    size_t live_ = 0;
};

}  // namespace lf
