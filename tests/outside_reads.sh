#!/bin/sh
# outside_reads.sh ROOT: every file the game and its tools read from a folder someone else
# fills goes through core/file_read (no wait on a FIFO, regular files only, a bound on the
# size, one read into memory). This fails, naming the line, when src/, tools/, fuzz/ or bench/
# open a file for reading any other way. Opening a file to write is not reading it and is left
# to the writers.
#
# The few other reads, each for a file that is not outside input:
#   src/core/file_read.cpp        the one reader itself
#   src/core/file_write.cpp       the one writer: its temporary files, the folder it syncs
#                                 after a rename, and the lock files beside what it writes
#   tools/soak/main.cpp,
#   bench/floor/window_floor.cpp  /proc/self/statm, the kernel's count of the process's pages
#   src/render/font.cpp           the system's own fonts, as fontconfig names them (SDL_ttf
#                                 opens them; no game, player or add-on folder is looked in)
ROOT=${1:?usage: outside_reads.sh ROOT}
cd "$ROOT" || exit 2
allowed='^(src/core/file_read\.cpp|src/core/file_write\.cpp|tools/soak/main\.cpp|bench/floor/window_floor\.cpp|src/render/font\.cpp):'
found=$(grep -rnE --include='*.cpp' --include='*.h' \
    -e '\bf?open(64)?\s*\(' -e '\bfreopen\s*\(' -e '\bfdopen\s*\(' -e '\bmmap\s*\(' \
    -e '\b(std::)?(i|o)?fstream\b' -e '<fstream>' -e '\bSDL_RWFromFile\b' -e '\bIMG_Load\s*\(' \
    -e '\bIMG_Load_RW\b' -e '\bMix_Load(WAV|MUS)\s*\(' -e '\bTTF_OpenFont\s*\(' \
    src tools fuzz bench |
    grep -vE "$allowed" |
    grep -vE '^[^:]+:[0-9]+:\s*(//|\*)' |
    # A write: fopen with a literal mode that writes and never reads.
    grep -vE '\bfopen\s*\([^;]*"(w|a)b?"' |
    # Names that only contain the word (a function of our own such as replay_record_open).
    grep -vE '\b[a-z_]+_open\s*\(' )
if [ -n "$found" ]; then
    echo "files opened for reading outside core/file_read:"
    echo "$found"
    exit 1
fi
echo "every outside read goes through core/file_read"
