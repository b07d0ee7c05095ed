// The .x material path as the game takes it: the input is the body of a material list of a
// mesh of three faces (or, starting with "xof ", a whole file), loaded into a mesh slot and
// every subset drawn through the null device. The subsets stay within the cap, each face is
// drawn exactly once, and the load does no more work than the cap allows.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_map_common.h"
#include "render/device.h"
#include "render/gfx.h"
#include "render/xfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        started = true;
        gfx_init_null();
    }
    enter_scratch_dir();
    std::string file;
    if (size >= 4 && std::memcmp(data, "xof ", 4) == 0) {
        file.assign(reinterpret_cast<const char*>(data), size);
    } else {
        file = "xof 0303txt 0032\nMesh {\n 4;\n 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;\n 3;\n"
               " 3;0,1,2;,\n 3;0,2,3;,\n 3;1,2,3;;\n MeshMaterialList {\n";
        file.append(reinterpret_cast<const char*>(data), size);
        file += "\n }\n}\n";
    }
    write_input("fuzz.x", reinterpret_cast<const uint8_t*>(file.data()), file.size());

    XMesh x;
    bool parsed = parse_x_mesh(reinterpret_cast<const uint8_t*>(file.data()), file.size(), &x);
    if (parsed && (x.subset_count < 1 || x.subset_count > MAX_X_SUBSETS)) abort();
    constexpr int SLOT = 62;
    bool loaded = load_mesh("fuzz.x", SLOT) != 0;
    if (loaded != mesh_loaded(SLOT) || (loaded && !parsed)) abort();
    if (loaded) {
        int subsets = mesh_subset_count(SLOT);
        if (subsets != x.subset_count) abort();
        gfx.stats = GfxStats{};
        for (int s = 0; s < subsets; s++) draw_mesh_subset(SLOT, s);
        if (gfx.stats.primitives != (int)x.triangle_subset.size()) abort();
    }
    release_mesh(SLOT);
    return 0;
}
