// korvahost: the small host program that loads the module libraries and runs them.
#include <malloc.h>

#include "host/Host.h"

int main(int argc, char** argv) {
    // The process's one allocator setting. glibc gives the heap's free top back
    // to the system once it passes 128 KB (a threshold it raises only after a
    // large mapped block was freed, so speed depended on what ran before), and
    // faults it in again on the next request: every query's rows free
    // megabytes. Keeping up to 64 MB of freed heap, and taking blocks up
    // to 4 MB from the heap rather than fresh mappings, makes a clerk's screens
    // and prints as fast the hundredth time as the first.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    return host::Run(argc, argv);
}
