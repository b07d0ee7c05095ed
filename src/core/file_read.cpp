#include "core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/path_resolve.h"

namespace {

// Opens path for reading without waiting on it; -1 with the reason when it is not a regular
// file that can be read.
int open_regular(const char* path, FileRead* why, struct stat* st) {
    *why = FileRead::Missing;
    if (!path || !path[0]) return -1;
    // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer or a device.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing
               : errno == ENXIO                    ? FileRead::NotRegular  // socket, lone FIFO
                                                   : FileRead::Unreadable;
        return -1;
    }
    if (fstat(fd, st) != 0) {
        *why = FileRead::Unreadable;
        int reason = errno;
        ::close(fd);
        errno = reason;
        return -1;
    }
    if (!S_ISREG(st->st_mode)) {
        *why = FileRead::NotRegular;
        ::close(fd);
        return -1;
    }
    *why = FileRead::Ok;
    return fd;
}

// Reads the open regular file fd whole into out (a vector or a string), at most max_bytes.
template <class Buffer>
FileRead read_fd(int fd, const struct stat& st, size_t max_bytes, Buffer* out) {
    out->clear();
    if (st.st_size < 0 || (unsigned long long)st.st_size > max_bytes) return FileRead::TooLarge;
    // One byte more than the size told, so a file that grew since is noticed, not cut.
    size_t want = (size_t)st.st_size;
    out->resize(want + 1);
    size_t got = 0;
    while (got < out->size()) {
        ssize_t n = ::read(fd, &(*out)[got], out->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out->clear();
            return FileRead::Unreadable;  // errno kept: the caller closes after saving it
        }
        if (n == 0) break;
        got += (size_t)n;
        if (got > max_bytes) {
            out->clear();
            return FileRead::TooLarge;
        }
        if (got == out->size()) out->resize(out->size() + 4096);
    }
    out->resize(got);
    return FileRead::Ok;
}

template <class Buffer>
FileRead read_path(const char* path, size_t max_bytes, Buffer* out) {
    out->clear();
    FileRead why;
    struct stat st;
    int fd = open_regular(path, &why, &st);
    if (fd < 0) return why;
    FileRead r = read_fd(fd, st, max_bytes, out);
    int reason = errno;
    ::close(fd);
    errno = reason;
    return r;
}

}  // namespace

FileRead read_outside_file(const char* path, size_t max_bytes, std::vector<uint8_t>* out) {
    return read_path(path, max_bytes, out);
}

FileRead read_outside_text(const char* path, size_t max_bytes, std::string* out) {
    return read_path(path, max_bytes, out);
}

FileRead read_outside_head(const char* path, size_t head_bytes, std::vector<uint8_t>* out,
                           uint64_t* file_size) {
    out->clear();
    *file_size = 0;
    FileRead why;
    struct stat st;
    int fd = open_regular(path, &why, &st);
    if (fd < 0) return why;
    *file_size = st.st_size > 0 ? (uint64_t)st.st_size : 0;
    out->resize(head_bytes);
    size_t got = 0;
    FileRead r = FileRead::Ok;
    while (got < head_bytes) {
        ssize_t n = ::read(fd, out->data() + got, head_bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) r = FileRead::Unreadable;
        if (n <= 0) break;
        got += (size_t)n;
    }
    int reason = errno;
    ::close(fd);
    errno = reason;
    out->resize(r == FileRead::Ok ? got : 0);
    return r;
}

FileRead read_game_file(const char* path, size_t max_bytes, std::vector<uint8_t>* out) {
    out->clear();
    char resolved[512];
    if (!resolve_game_path(path, resolved, sizeof resolved)) return FileRead::Missing;
    return read_path(resolved, max_bytes, out);
}

FileRead read_game_or_absolute(const char* path, size_t max_bytes, std::vector<uint8_t>* out) {
    if (path && path[0] == '/') return read_outside_file(path, max_bytes, out);
    return read_game_file(path, max_bytes, out);
}

const char* file_read_reason(FileRead result) {
    switch (result) {
        case FileRead::Ok: return "read";
        case FileRead::Missing: return "no such file";
        case FileRead::NotRegular: return "not a regular file";
        case FileRead::TooLarge: return "larger than the game reads";
        case FileRead::Unreadable: return "cannot be read";
    }
    return "cannot be read";
}

FILE* bytes_stream(const std::vector<uint8_t>& bytes) {
    // fmemopen reads straight from the caller's bytes; a zero size is a stream at its end.
    static const uint8_t none = 0;
    const void* data = bytes.empty() ? &none : bytes.data();
    return fmemopen(const_cast<void*>(data), bytes.size(), "rb");
}

FILE* read_game_file_stream(const char* path, size_t max_bytes, std::vector<uint8_t>* bytes) {
    if (read_game_file(path, max_bytes, bytes) != FileRead::Ok) return nullptr;
    return bytes_stream(*bytes);
}

bool is_regular_file(const char* path) {
    FileRead why;
    struct stat st;
    int fd = open_regular(path, &why, &st);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

bool is_regular_game_file(const char* path) {
    char resolved[512];
    return resolve_game_path(path, resolved, sizeof resolved) && is_regular_file(resolved);
}
