#pragma once

#include <algorithm>
#include <cassert>
#include <memory>

namespace kelc {

// A growable stack of values: room for 64 at first, doubling whenever it is full.
template <typename T>
class TStack {
public:
    TStack() : items(std::make_unique<T[]>(static_cast<size_t>(capacity))) {}
    virtual ~TStack() = default;
    TStack(TStack&&) noexcept = default;
    TStack& operator=(TStack&&) noexcept = default;

    void push(const T& value)
    {
        if (count == static_cast<unsigned>(capacity))
            grow();
        items[count++] = value;
    }

    // The value pushed last. Callers check count first: popping an empty stack is an error.
    T pop()
    {
        assert(count > 0);
        return items[--count];
    }

    int capacity = 64;
    unsigned count = 0;
    std::unique_ptr<T[]> items;

private:
    void grow()
    {
        auto larger = std::make_unique<T[]>(static_cast<size_t>(capacity) * 2);
        std::move(items.get(), items.get() + count, larger.get());
        items = std::move(larger);
        capacity *= 2;
    }
};

}  // namespace kelc
