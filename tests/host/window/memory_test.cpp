// memory_test.cpp: movable memory blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "host/host.h"

namespace {

using namespace host;

TEST(MemoryBlock, ZeroFilledAndKeepsItsData) {
    MemoryBlock* block = allocBlock(16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(blockSize(block), 16u);
    auto* bytes = static_cast<std::uint8_t*>(lockBlock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], 0);
    std::memcpy(bytes, "line\n", 6);
    EXPECT_TRUE(unlockBlock(block));
    EXPECT_STREQ(static_cast<const char*>(lockBlock(block)), "line\n");
    freeBlock(block);
}

TEST(MemoryBlock, EmptyHugeAndUnknownBlocks) {
    MemoryBlock* empty = allocBlock(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(lockBlock(empty), nullptr);
    EXPECT_EQ(blockSize(empty), 0u);
    freeBlock(empty);

    EXPECT_EQ(allocBlock(SIZE_MAX), nullptr);

    MemoryBlock* freed = allocBlock(4);
    freeBlock(freed);
    EXPECT_EQ(lockBlock(freed), nullptr);
    EXPECT_FALSE(unlockBlock(freed));
    EXPECT_EQ(blockSize(nullptr), 0u);
    freeBlock(freed);   // a second free is ignored
}

}  // namespace
