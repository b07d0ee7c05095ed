// The .x reader on arbitrary bytes; a mesh it accepts must only point at its own vertices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/xfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XMesh m;
    if (parse_x_mesh(data, size, &m)) {
        if (m.triangles.size() % 3 != 0 || m.triangles.size() / 3 != m.triangle_subset.size())
            std::abort();
        for (uint32_t i : m.triangles)
            if (i >= m.vertices.size()) std::abort();
        for (int s : m.triangle_subset)
            if (s < 0 || s >= m.subset_count) std::abort();
    }
    return 0;
}
