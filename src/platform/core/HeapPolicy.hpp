// How the process's heap holds memory it no longer uses. With glibc's defaults a freed
// raster of a few megabytes raises the size above which blocks are mapped on their own,
// so later rasters land in the main heap, and what they leave when freed stays resident
// among small live blocks. Elsewhere this does nothing.
#pragma once

namespace platform {

// Once, before anything allocates much: every block from kOwnMappingBytes up gets a
// mapping of its own, returned to the system when freed.
void set_heap_policy();
constexpr unsigned long kOwnMappingBytes = 128 * 1024;
// Free memory at the top of the heap is handed back only beyond this.
constexpr unsigned long kKeptTopBytes = 4 * 1024 * 1024;

}  // namespace platform
