#include "platform/heap.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void release_free_heap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
