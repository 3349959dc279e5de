#include "platform/core/HeapPolicy.hpp"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void set_heap_policy() {
#if defined(__GLIBC__)
  // A fixed threshold also keeps glibc from raising it as mapped blocks are freed.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
  // A frame's drawing (the GL driver's too) takes and frees a few megabytes of small
  // blocks; freed at the top, they are kept for the next frame rather than handed
  // back and faulted in again each frame.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptTopBytes));
#endif
}

}  // namespace platform
