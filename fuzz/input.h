// input.h: reads typed values off the front of a fuzzer's input. Once the
// bytes run out every read yields zero, so a harness never needs to check.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <typename T>
    T take() {
        T value{};
        const std::size_t count = sizeof(T) < size_ ? sizeof(T) : size_;
        if (count > 0) std::memcpy(&value, data_, count);
        data_ += count;
        size_ -= count;
        return value;
    }
    // A value in 0..count-1 (count > 0).
    unsigned below(unsigned count) { return take<std::uint8_t>() % count; }
    // An int that is an edge of the range or a small number as often as not.
    int anyInt() {
        static constexpr int EDGES[] = {INT_MIN, INT_MIN + 1, -65536, -2, -1, 0, 1, 2, 3, 7, 8, 15, 16, 65536,
                                        INT_MAX / 2, INT_MAX - 1, INT_MAX};
        const std::uint8_t pick = take<std::uint8_t>();
        if (pick < sizeof EDGES / sizeof EDGES[0]) return EDGES[pick];
        if (pick < 128) return static_cast<int>(pick) - 64;
        return take<int>();
    }
    bool empty() const { return size_ == 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace fuzz
