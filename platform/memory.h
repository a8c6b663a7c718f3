#pragma once
// The heap of a short-lived process that reads a great deal at once (a search from the
// command line): memory it frees is kept for its next use instead of being given back
// to the system, and a first stretch of it is made ready in one go instead of page by
// page as it is first touched. A long-running program leaves the heap as it is.
#include <cstddef>

namespace platform {

void PrepareHeapForBulkWork(std::size_t bytes);

}  // namespace platform
