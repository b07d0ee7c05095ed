// The bullet and the sky dome.
#include "mesh.h"

void write_misc_models(const char* out) {
    {   // bullet: a thin tracer streak with a pointed head, drawn at scale 0.1
        MeshData m;
        UvRect all{0.1f, 0.1f, 0.9f, 0.9f};
        add_cylinder(m, xf_identity(), -0.30f, 0.0f, 0.004f, 0.010f, 6, all, all);
        add_cylinder(m, xf_identity(), 0.0f, 0.035f, 0.010f, 0.0f, 6, all, all);
        write_x_file(out, "data/model/bullet.x", m, 10.0f);
    }
    {   // sky: a sphere seen from inside, drawn at scale 20 around the camera (radius 72,
        // inside the far plane of 80); the picture goes once around, horizon at v = 0.5
        MeshData m;
        add_ellipsoid(m, xf_identity(), 3.6f, 3.6f, 3.6f, 24, 12, UvRect{0.0f, 0.002f, 1.0f, 0.998f}, true, 1.0f);
        write_x_file(out, "data/sky/sky.x", m, 1.0f, false);
    }
}
