#pragma once
// The heap of a short-lived process that reads a great deal at once (a search from the
// command line): memory it frees is kept for its next use instead of being given back
// to the system. A long-running program leaves the heap as it is.

namespace platform {

void PrepareHeapForBulkWork();

// The heap of a program that reads a great deal now and then (the window's searches
// through every book): blocks of up to a few megabytes come from the heap rather than
// from mappings of their own, and up to a few dozen megabytes it frees are kept for the
// next such work rather than handed back at once, which spares the system's zeroing
// and the page faults of each book read.
void KeepHeapForRepeatedWork();

// Hands back to the system the memory the heap holds free (what a start-up read,
// built and let go of before its window was drawn), keeping what is in use.
void ReturnFreeHeap();

}  // namespace platform
