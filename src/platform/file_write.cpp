/*
 * Pushes the data through stdio and fsync to disk and closes the temporary file even after an
 * error, but renames it only when no step failed.
 */
#include "platform/file_write.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

bool write_whole_file(const char* path, const void* data, size_t size) {
    if (!path || !path[0]) return false;
    std::string temp = std::string(path) + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    // The first failure is the one reported.
    int error = 0;
    if (std::fwrite(data, 1, size, f) != size) error = errno ? errno : EIO;
    if (std::fflush(f) != 0 && !error) error = errno;
    if (!error && fsync(fileno(f)) != 0) error = errno;
    if (std::fclose(f) != 0 && !error) error = errno;
    if (!error && std::rename(temp.c_str(), path) != 0) error = errno;
    if (error) {
        std::remove(temp.c_str());
        // Set again because remove may have changed errno.
        errno = error;
    }
    return error == 0;
}
