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
#endif
}

}  // namespace platform
