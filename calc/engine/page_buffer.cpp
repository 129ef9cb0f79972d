/*
 * Owns one anonymous private mapping per object; pointer and size change together, so a null
 * pointer goes with size 0.
 */
#include "calc/engine/page_buffer.h"

#include <sys/mman.h>

#include <utility>

namespace orvia::calc {

PageBuffer::PageBuffer(std::size_t bytes) {
    if (bytes == 0) return;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure with MAP_FAILED, not null; returning here leaves the members at their
    // empty defaults.
    if (p == MAP_FAILED) return;
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are off the buffer works page by page.
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    data_ = p;
    bytes_ = bytes;
}

PageBuffer::~PageBuffer() { Release(); }

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
    // On self-move, Release would unmap the very pages being kept.
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void PageBuffer::Release() {
    if (data_ != nullptr) munmap(data_, bytes_);
    // Clearing both makes a repeated Release harmless.
    data_ = nullptr;
    bytes_ = 0;
}

}  // namespace orvia::calc
