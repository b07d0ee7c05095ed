#pragma once
// Writing a file whole or not at all: the bytes go to a temporary name beside it, which is
// renamed over the final name only once every byte is on disk. A failure (full disk, read-only
// folder) leaves neither file behind and keeps errno.
#include <cstddef>

bool write_whole_file(const char* path, const void* data, size_t size);
