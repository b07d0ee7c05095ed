// Fuzzes the .pd1 loader with its link resolution and chain starts.
#include "core/shell.h"
#include "fuzz_map_common.h"
#include "map/points.h"
#include "screens/front.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_scratch_dir();
    write_input("fuzz.pd1", data, size);
    load_point_file("", "fuzz.pd1");
    if (point_file.point_count < 0 || point_file.point_count > MAX_POINTS) abort();
    for (int c : point_file.event_chain)
        if (c < -1 || c >= point_file.point_count) abort();
    // Follow every link as a consumer would: only values naming a loaded point.
    for (int i = 0; i < point_file.point_count; i++) {
        int a = point_link(point_file.points[i].param1), b = point_link(point_file.points[i].param2);
        if (a != -1 && (a < 0 || a >= point_file.point_count)) abort();
        if (b != -1) (void)point_file.points[b].kind;
    }
    front.running = 1;
    return 0;
}
