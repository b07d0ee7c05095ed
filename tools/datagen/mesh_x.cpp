// DirectX .x text files: one material, one mesh with positions, triangles and texture
// coordinates, inside a frame with the identity transform.
#include <cstdio>
#include <cstring>

#include "mesh.h"

static void num(std::string& s, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", double(v));
    // A zero negated by the half turn, or a tiny negative rounded away, would print with a minus
    // sign; folding it keeps equal values equal in the text.
    if (std::strcmp(buf, "-0.000000") == 0) std::strcpy(buf, "0.000000");
    s += buf;
}

std::string x_file_text(const MeshData& m, float scale, bool turn_half) {
    std::string s;
    s.reserve(m.vertices.size() * 64 + m.indices.size() * 8 + 1024);
    s += "xof 0303txt 0032\n\n";
    s += "Material body {\n 1.000000;1.000000;1.000000;1.000000;;\n 0.000000;\n"
         " 0.000000;0.000000;0.000000;;\n 0.000000;0.000000;0.000000;;\n}\n\n";
    s += "Frame model {\n FrameTransformMatrix {\n  1.000000,0.000000,0.000000,0.000000,"
         "0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,"
         "0.000000,0.000000,0.000000,1.000000;;\n }\n\n";
    size_t nv = m.vertices.size(), nf = m.indices.size() / 3;
    s += " Mesh model {\n  " + std::to_string(nv) + ";\n";
    for (size_t i = 0; i < nv; ++i) {
        V3 p = m.vertices[i].p;
        // Negating both x and z is a rotation, so the winding survives; negating one alone would
        // mirror the mesh. With scale 2, (0.5, 1, 0.25) is written as -1, 2, -0.5.
        if (turn_half) p = V3{-p.x, p.y, -p.z};
        s += "  ";
        num(s, p.x * scale); s += ";";
        num(s, p.y * scale); s += ";";
        // A comma separates list entries and a second semicolon closes the list, so the last entry
        // differs.
        num(s, p.z * scale); s += (i + 1 < nv) ? ";,\n" : ";;\n";
    }
    s += "  " + std::to_string(nf) + ";\n";
    for (size_t f = 0; f < nf; ++f) {
        s += "  3;" + std::to_string(m.indices[f * 3]) + "," + std::to_string(m.indices[f * 3 + 1]) + "," +
             std::to_string(m.indices[f * 3 + 2]) + ((f + 1 < nf) ? ";,\n" : ";;\n");
    }
    s += "\n  MeshMaterialList {\n   1;\n   " + std::to_string(nf) + ";\n";
    // One entry per triangle, each naming material 0, the body material referenced below.
    for (size_t f = 0; f < nf; ++f) s += (f + 1 < nf) ? "   0,\n" : "   0;\n";
    s += "   { body }\n  }\n\n";
    // Count and order must match the positions, since one index selects both; corners that differ
    // only in u or v therefore need separate vertices.
    s += "  MeshTextureCoords {\n   " + std::to_string(nv) + ";\n";
    for (size_t i = 0; i < nv; ++i) {
        s += "   ";
        num(s, m.vertices[i].u); s += ";";
        num(s, m.vertices[i].v); s += (i + 1 < nv) ? ";,\n" : ";;\n";
    }
    s += "  }\n }\n}\n";
    return s;
}

bool write_x_file(const char* out_dir, const char* rel_path, const MeshData& m, float scale, bool turn_half) {
    return write_pack_text(out_dir, rel_path, x_file_text(m, scale, turn_half));
}
