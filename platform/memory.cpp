#include "platform/memory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

void PrepareHeapForBulkWork(std::size_t bytes)
{
#if defined(__GLIBC__)
    // one heap for every thread, large blocks from it too, nothing handed back early
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    if (bytes == 0)
        return;
    void* block = std::malloc(bytes);
    if (!block)
        return;
#if defined(MADV_POPULATE_WRITE)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto from = (std::uintptr_t(block) + page - 1) & ~(page - 1);
    const auto to = (std::uintptr_t(block) + bytes) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);  // an old kernel just says no
#endif
    std::free(block);
#else
    (void)bytes;
#endif
}

void KeepHeapForRepeatedWork()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void ReturnFreeHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
