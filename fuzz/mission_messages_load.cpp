// Fuzzes the .msg reader: sixteen terminated entries of at most 72 characters, whatever the
// line ends and lengths.
#include <cstring>

#include "fuzz_map_common.h"
#include "map/points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_scratch_dir();
    write_input("fuzz.msg", data, size);
    load_mission_messages("fuzz.msg");
    for (auto& m : point_file.mission_messages)
        if (memchr(m, 0, MESSAGE_SIZE) == nullptr || std::strlen(m) > 72) abort();
    return 0;
}
