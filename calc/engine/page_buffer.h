#pragma once
// A large array taken straight from the system, for tables that are
// written once and then read many times (the transfer factors of the
// reflection passes, tens to hundreds of MB). Its pages come in as they are
// first written, in huge pages where the system allows: one fault per 2 MB
// instead of one per 4 KB, which on virtual machines costs more than
// computing the values. The pages start zeroed; those never written take no
// memory.
#include <cstddef>

namespace orvia::calc {

class PageBuffer {
public:
    PageBuffer() = default;
    // Empty (Data() null) when the system refuses the address space.
    explicit PageBuffer(std::size_t bytes);
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    void* Data() const { return data_; }
    std::size_t Size() const { return bytes_; }

private:
    void Release();
    void* data_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace orvia::calc
