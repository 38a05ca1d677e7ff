// memory.cpp: movable memory blocks: zero-filled buffers owned by the host
// until freeBlock. Nothing ever moves them, so locking only hands out the
// data pointer. Unknown or freed handles are refused rather than touched.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "host/host.h"

namespace host {

struct MemoryBlock {
    std::vector<std::uint8_t> bytes;   // at least one byte, so even an empty block has an address
    std::size_t size = 0;
};

namespace {

// The largest block handed out; larger requests fail like an exhausted heap.
constexpr std::size_t MAX_BLOCK_SIZE = 0x7FFFFFFF;

// Blocks are not forgotten by resetHost: they hold the caller's data, not
// window-system state.
std::unordered_map<const MemoryBlock*, std::unique_ptr<MemoryBlock>>& blocks() {
    static auto* owned = new std::unordered_map<const MemoryBlock*, std::unique_ptr<MemoryBlock>>;
    return *owned;
}

// The block last found, so that a resize, lock and unlock of one block look
// it up once; forgotten when that block is freed.
MemoryBlock* lastFound = nullptr;

MemoryBlock* known(const MemoryBlock* block) {
    if (block != nullptr && block == lastFound) return lastFound;
    const auto found = blocks().find(block);
    if (found == blocks().end()) return nullptr;
    lastFound = found->second.get();
    return found->second.get();
}

}  // namespace

MemoryBlock* allocBlock(std::size_t size) {
    if (size > MAX_BLOCK_SIZE) return nullptr;
    try {
        auto block = std::make_unique<MemoryBlock>();
        block->bytes.assign(size > 0 ? size : 1, 0);
        block->size = size;
        MemoryBlock* handle = block.get();
        blocks().emplace(handle, std::move(block));
        return handle;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* lockBlock(MemoryBlock* block) {
    MemoryBlock* owned = known(block);
    return owned != nullptr ? owned->bytes.data() : nullptr;
}

bool unlockBlock(MemoryBlock* block) { return known(block) != nullptr; }

std::size_t blockSize(const MemoryBlock* block) {
    const MemoryBlock* owned = known(block);
    return owned != nullptr ? owned->size : 0;
}

bool reallocBlock(MemoryBlock* block, std::size_t size) {
    MemoryBlock* owned = known(block);
    if (owned == nullptr || size > MAX_BLOCK_SIZE) return false;
    try {
        // Shrinking keeps the vector's storage, so a block reused for lines
        // of changing lengths settles at its longest and stops allocating.
        owned->bytes.resize(size > 0 ? size : 1, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (size > owned->size) std::fill(owned->bytes.begin() + static_cast<std::ptrdiff_t>(owned->size), owned->bytes.end(), 0);
    owned->size = size;
    return true;
}

void freeBlock(MemoryBlock* block) {
    if (block == lastFound) lastFound = nullptr;
    blocks().erase(block);
}

}  // namespace host
