// Scratch memory of one build and search: the rows of bits or the grid
// index, counts, the search's path. Every build and search takes its
// working memory from here, and all of it goes at once when they are done.
// A build of the window's sizes (at most 20 points) fits in the buffer and
// takes nothing from the heap for it; larger builds go on to the heap.
#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>
#include <span>

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): buffer_, on purpose
class Scratch {
  public:
    Scratch() = default;  // NOLINT(cppcoreguidelines-pro-type-member-init): buffer_, on purpose
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() = default;

    // Room for `count` values of a plain type, not yet written.
    template <typename T>
    std::span<T> Take(std::size_t count) {
        // T may be a pointer type: then this is room for pointers.
        // NOLINTNEXTLINE(bugprone-sizeof-expression)
        return {static_cast<T*>(arena_.allocate(count * sizeof(T), alignof(T))), count};
    }

  private:
    // Left uninitialised: every element is written before it is read.
    std::array<std::byte, 8192> buffer_;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    std::pmr::monotonic_buffer_resource arena_{buffer_.data(), buffer_.size()};
};
