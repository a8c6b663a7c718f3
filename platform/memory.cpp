#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void PrepareHeapForBulkWork()
{
#if defined(__GLIBC__)
    // one heap for every thread, large blocks from it too, nothing handed back early
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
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
