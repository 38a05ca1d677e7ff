// slab.h: a pool of objects handed out by address, for handles that are
// created and destroyed often (drawing contexts, pens, brushes).
//
// Slots live in chunks that are only freed by clear(), so any address once
// handed out stays readable and isLive can tell a live handle from a released,
// stale or foreign one without a lookup table: it finds the chunk by address
// range (chunks double in size, so there are few) and reads the slot's flag.
// Released slots are reused oldest first, so a stale handle keeps failing for
// as long as other free slots remain. Acquiring and releasing allocate nothing
// once the pool has grown to the number of objects alive at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace host::detail {

template <typename T>
class Slab {
public:
    // A default-constructed object in a free slot; grows the pool when none is
    // free (and then may throw std::bad_alloc).
    T* acquire() {
        if (!freeHead) grow();
        Slot* slot = freeHead;
        freeHead = slot->nextFree;
        if (!freeHead) freeTail = nullptr;
        slot->nextFree = nullptr;
        slot->live = true;
        return &slot->value;
    }

    // Resets a live object to its default state (freeing what it owns) and
    // queues its slot for reuse. Does nothing for an address isLive rejects.
    void release(T* item) {
        Slot* slot = find(item);
        if (!slot || !slot->live) return;
        slot->value = T{};
        slot->live = false;
        if (freeTail)
            freeTail->nextFree = slot;
        else
            freeHead = slot;
        freeTail = slot;
    }

    bool isLive(const T* item) const {
        const Slot* slot = find(item);
        return slot && slot->live;
    }

    // Frees every slot; all handles become foreign.
    void clear() {
        chunks.clear();
        freeHead = freeTail = nullptr;
    }

private:
    struct Slot {
        T value{};
        bool live = false;
        Slot* nextFree = nullptr;
    };
    struct Chunk {
        std::unique_ptr<Slot[]> slots;
        std::size_t count = 0;
    };
    static constexpr std::size_t FIRST_CHUNK = 32;

    void grow() {
        const std::size_t count = chunks.empty() ? FIRST_CHUNK : chunks.back().count * 2;
        Chunk chunk{std::make_unique<Slot[]>(count), count};
        for (std::size_t i = 0; i + 1 < count; ++i) chunk.slots[i].nextFree = &chunk.slots[i + 1];
        freeHead = &chunk.slots[0];
        freeTail = &chunk.slots[count - 1];
        chunks.push_back(std::move(chunk));
    }

    // The slot whose object is at item, or null when item is not one.
    Slot* find(const T* item) const {
        const auto address = reinterpret_cast<std::uintptr_t>(item);
        for (const Chunk& chunk : chunks) {
            const auto base = reinterpret_cast<std::uintptr_t>(chunk.slots.get());
            if (address < base || address - base >= chunk.count * sizeof(Slot)) continue;
            Slot& slot = chunk.slots[(address - base) / sizeof(Slot)];
            return &slot.value == item ? &slot : nullptr;
        }
        return nullptr;
    }

    std::vector<Chunk> chunks;
    Slot* freeHead = nullptr;   // the slot released longest ago
    Slot* freeTail = nullptr;
};

}  // namespace host::detail
