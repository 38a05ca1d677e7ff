// memory_test.cpp: movable memory blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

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

// A resized block keeps its bytes up to the smaller size and is zero past
// them, also where a shrink left bytes behind that a grow takes back.
TEST(MemoryBlock, AResizeKeepsTheBytesBothSizesHave) {
    struct Case { std::size_t from, to; };
    for (const Case& c : {Case{6, 16}, Case{6, 3}, Case{6, 0}, Case{6, 6}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        MemoryBlock* block = allocBlock(c.from);
        std::memcpy(lockBlock(block), "line\n", c.from);
        ASSERT_TRUE(reallocBlock(block, c.to));
        EXPECT_EQ(blockSize(block), c.to);
        ASSERT_TRUE(reallocBlock(block, 32));   // what the first resize cut off comes back as zeros
        const auto* bytes = static_cast<const char*>(lockBlock(block));
        const std::size_t kept = std::min(c.from, c.to);
        EXPECT_EQ(std::string(bytes, kept), std::string("line\n", kept));
        EXPECT_EQ(std::string(bytes + kept, 32 - kept), std::string(32 - kept, '\0'));
        freeBlock(block);
    }
}

TEST(MemoryBlock, AResizeRefusesUnknownBlocksAndHugeSizes) {
    MemoryBlock* block = allocBlock(4);
    EXPECT_FALSE(reallocBlock(block, SIZE_MAX));
    EXPECT_EQ(blockSize(block), 4u);
    freeBlock(block);
    EXPECT_FALSE(reallocBlock(block, 8));
    EXPECT_FALSE(reallocBlock(nullptr, 8));
}

}  // namespace
