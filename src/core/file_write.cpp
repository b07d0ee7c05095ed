#include "core/file_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::atomic<long long> fail_after{-1};
std::atomic<unsigned> temp_counter{0};

// The temporary files of writers still open, removed when the program exits without having
// committed them (an error path's early return, an exception that ends a tool).
constexpr int OPEN_TEMPS = 16;
char open_temps[OPEN_TEMPS][WRITE_PATH_MAX];
bool exit_hook_set = false;

void remove_open_temps() {
    for (char* t : open_temps)
        if (t[0]) ::unlink(t);
}

void note_open_temp(const char* temp) {
    if (!exit_hook_set) exit_hook_set = std::atexit(remove_open_temps) == 0;
    for (char* t : open_temps)
        if (!t[0]) {
            std::snprintf(t, WRITE_PATH_MAX, "%s", temp);
            return;
        }
}

void forget_open_temp(const char* temp) {
    for (char* t : open_temps)
        if (t[0] && !std::strcmp(t, temp)) t[0] = 0;
}

void say(char* reason, size_t reason_size, const char* path, const char* why) {
    if (reason && reason_size > 0)
        std::snprintf(reason, reason_size, "cannot write %s: %s", path, why);
}

// The stream's bytes go to the descriptor through here: every short write is retried, and the
// test seam can make one fail as a full disk would.
struct Sink {
    int fd;
    bool counted;  // a temporary file (the seam counts only those)
    int error;     // the first failed write's errno, 0 while none failed
};

ssize_t sink_write_all(Sink* s, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        size_t chunk = size - done;
        if (s->counted) {
            long long left = fail_after.load();
            if (left == 0) {
                errno = ENOSPC;
                return done > 0 ? ssize_t(done) : -1;
            }
            if (left > 0) {
                if ((long long)chunk > left) chunk = size_t(left);
                fail_after.store(left - (long long)chunk);
            }
        }
        ssize_t n = ::write(s->fd, data + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return done > 0 ? ssize_t(done) : -1;
        done += size_t(n);
    }
    return ssize_t(done);
}

ssize_t sink_write(void* cookie, const char* data, size_t size) {
    Sink* s = static_cast<Sink*>(cookie);
    ssize_t r = sink_write_all(s, data, size);
    if (r < ssize_t(size) && !s->error) s->error = errno ? errno : EIO;
    return r;
}

int sink_close(void* cookie) {
    Sink* s = static_cast<Sink*>(cookie);
    int r = ::close(s->fd);
    delete s;
    return r;
}

FILE* stream_over(int fd, bool counted, void** sink) {
    Sink* s = new Sink{fd, counted, 0};
    *sink = s;
    cookie_io_functions_t io{};
    io.write = sink_write;
    io.close = sink_close;
    FILE* f = fopencookie(s, "w", io);
    if (!f) {
        delete s;
        *sink = nullptr;
    }
    return f;
}

uint32_t random_bits() {
    uint32_t r = 0;
    if (getrandom(&r, sizeof r, GRND_NONBLOCK) == (ssize_t)sizeof r) return r;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint32_t(t.tv_nsec) ^ uint32_t(t.tv_sec * 2654435761u);
}

// The folder part of path ("." when it has none) and its last part.
void split_path(const char* path, char* dir, size_t dir_size, const char** base) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::snprintf(dir, dir_size, ".");
        *base = path;
    } else if (slash == path) {
        std::snprintf(dir, dir_size, "/");
        *base = slash + 1;
    } else {
        std::snprintf(dir, dir_size, "%.*s", int(slash - path), path);
        *base = slash + 1;
    }
}

void sync_folder_of(const char* path) {
    char dir[WRITE_PATH_MAX];
    const char* base = nullptr;
    split_path(path, dir, sizeof dir, &base);
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems cannot sync a folder; the rename itself is done
    ::close(fd);
}

// A device, FIFO or socket (or anything under /dev and /proc, such as /dev/stdout): written in
// place, since renaming a file over it would replace it.
bool written_in_place(const char* path, const struct stat* st, bool exists) {
    if (!std::strncmp(path, "/dev/", 5) || !std::strncmp(path, "/proc/", 6)) return true;
    return exists && !S_ISREG(st->st_mode) && !S_ISDIR(st->st_mode);
}

bool open_in_place(FileWriter* w, char* reason, size_t reason_size) {
    // Non-blocking, so a FIFO without a reader is refused rather than waited on.
    int fd = ::open(w->target, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int e = errno;
        say(reason, reason_size, w->target,
            e == ENXIO ? "a FIFO that nothing reads" : std::strerror(e));
        errno = e;
        return false;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    w->stream = stream_over(fd, false, &w->sink);
    w->fd = fd;
    if (!w->stream) {
        int e = errno;
        ::close(fd);
        say(reason, reason_size, w->target, std::strerror(e));
        errno = e;
        return false;
    }
    w->in_place = true;
    return true;
}

}  // namespace

bool file_writer_open(FileWriter* w, const char* path, char* reason, size_t reason_size) {
    *w = FileWriter{};
    if (!path || !path[0]) {
        say(reason, reason_size, "(no name)", "no file name");
        errno = ENOENT;
        return false;
    }
    if (std::strlen(path) + 64 >= sizeof w->target) {
        say(reason, reason_size, path, std::strerror(ENAMETOOLONG));
        errno = ENAMETOOLONG;
        return false;
    }
    // Named from the folder the writer starts in: the program may change its folder before
    // the commit (the game enters its data folder after opening its dump files).
    char cwd[PATH_MAX];
    int len = path[0] != '/' && getcwd(cwd, sizeof cwd)
                  ? std::snprintf(w->target, sizeof w->target, "%s/%s", cwd, path)
                  : std::snprintf(w->target, sizeof w->target, "%s", path);
    if (len + 64 >= (int)sizeof w->target) {
        say(reason, reason_size, path, std::strerror(ENAMETOOLONG));
        errno = ENAMETOOLONG;
        return false;
    }
    struct stat st{};
    bool exists = ::stat(path, &st) == 0;
    if (written_in_place(path, &st, exists)) return open_in_place(w, reason, reason_size);
    if (exists && S_ISDIR(st.st_mode)) {
        say(reason, reason_size, path, std::strerror(EISDIR));
        errno = EISDIR;
        return false;
    }
    // A link to a file: the file it names is replaced, the link stays.
    struct stat lst{};
    if (exists && ::lstat(path, &lst) == 0 && S_ISLNK(lst.st_mode)) {
        char real[PATH_MAX];
        if (realpath(path, real) && std::strlen(real) + 64 < sizeof w->target)
            std::snprintf(w->target, sizeof w->target, "%s", real);
    }
    char dir[WRITE_PATH_MAX];
    const char* base = nullptr;
    split_path(w->target, dir, sizeof dir, &base);
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
        // Hidden, and short enough for any name the target may have.
        if (std::snprintf(w->temp, sizeof w->temp, "%s/.%.40s.%ld-%u-%08x.tmp", dir, base,
                          (long)getpid(), temp_counter.fetch_add(1),
                          random_bits()) >= (int)sizeof w->temp) {
            errno = ENAMETOOLONG;
            break;
        }
        fd = ::open(w->temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        int e = errno;
        say(reason, reason_size, path, std::strerror(e));
        w->temp[0] = 0;
        errno = e;
        return false;
    }
    // The replaced file's permissions are kept.
    if (exists) fchmod(fd, st.st_mode & 07777);
    note_open_temp(w->temp);
    w->stream = stream_over(fd, true, &w->sink);
    w->fd = fd;
    if (!w->stream) {
        int e = errno;
        ::close(fd);
        ::unlink(w->temp);
        forget_open_temp(w->temp);
        say(reason, reason_size, path, std::strerror(e));
        errno = e;
        return false;
    }
    return true;
}

bool file_writer_commit(FileWriter* w, char* reason, size_t reason_size) {
    if (!w->stream) {
        say(reason, reason_size, w->target[0] ? w->target : "(no name)", "not open");
        errno = EBADF;
        return false;
    }
    // The first failure is the one reported.
    int error = 0;
    errno = 0;
    bool flushed = std::fflush(w->stream) == 0 && !std::ferror(w->stream);
    if (!flushed) {
        const int sunk = static_cast<Sink*>(w->sink)->error;
        error = sunk ? sunk : errno ? errno : EIO;
    }
    if (!error && !w->in_place && fsync(w->fd) != 0) error = errno;
    if (std::fclose(w->stream) != 0 && !error) error = errno ? errno : EIO;
    w->stream = nullptr;
    w->sink = nullptr;
    w->fd = -1;
    if (!w->in_place) {
        if (!error && std::rename(w->temp, w->target) != 0) error = errno;
        if (error) ::unlink(w->temp);
        else sync_folder_of(w->target);
        forget_open_temp(w->temp);
    }
    if (error) {
        say(reason, reason_size, w->target, std::strerror(error));
        errno = error;
    }
    return error == 0;
}

void file_writer_discard(FileWriter* w) {
    if (w->stream) std::fclose(w->stream);
    w->stream = nullptr;
    w->sink = nullptr;
    w->fd = -1;
    if (!w->in_place && w->temp[0]) {
        ::unlink(w->temp);
        forget_open_temp(w->temp);
    }
    w->temp[0] = 0;
}

bool write_whole_file(const char* path, const void* data, size_t size, char* reason,
                      size_t reason_size) {
    FileWriter w;
    if (!file_writer_open(&w, path, reason, reason_size)) return false;
    if (size > 0 && std::fwrite(data, 1, size, w.stream) != size) {
        // The stream keeps its error; commit reports it and removes the temporary file.
    }
    return file_writer_commit(&w, reason, reason_size);
}

bool lock_beside(const char* path, FileLock* lock, int wait_ms, char* reason,
                 size_t reason_size) {
    lock->fd = -1;
    char name[WRITE_PATH_MAX];
    if (!path || std::snprintf(name, sizeof name, "%s.lock", path) >= (int)sizeof name) {
        say(reason, reason_size, path ? path : "(no name)", std::strerror(ENAMETOOLONG));
        errno = ENAMETOOLONG;
        return false;
    }
    int fd = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        int e = errno;
        say(reason, reason_size, name, std::strerror(e));
        errno = e;
        return false;
    }
    for (int waited = 0;; waited += 10) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= wait_ms) {
            int e = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            say(reason, reason_size, path,
                e == EBUSY ? "another program holds its lock" : std::strerror(e));
            errno = e;
            return false;
        }
        usleep(10000);
    }
    lock->fd = fd;
    return true;
}

void unlock_beside(FileLock* lock) {
    if (lock->fd >= 0) ::close(lock->fd);  // closing the descriptor releases the lock
    lock->fd = -1;
}

void file_write_fail_after(long long bytes) { fail_after.store(bytes); }

bool stdout_written(const char* program) {
    errno = 0;
    bool had_error = std::ferror(stdout) != 0;
    int flushed = std::fflush(stdout);
    if (flushed == 0 && !had_error) return true;
    int e = errno ? errno : EIO;
    std::fprintf(stderr, "%s: cannot write the output: %s\n", program, std::strerror(e));
    std::clearerr(stdout);  // said once; a later call reports only a new failure
    return false;
}
