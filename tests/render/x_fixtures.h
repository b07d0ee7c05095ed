#pragma once
// .x files written in the tests.
#include <cstdio>
#include <string>

namespace fixtures {

// A quad (one four-cornered face) and a triangle, two materials, inside a frame that moves
// everything by (0, 0, 10). dy moves every vertex up; with six_vertices the last vertex is
// left out and the triangle uses vertex 0 instead (a mesh with a different vertex count).
inline std::string x_text_two_materials(float dy = 0.0f, bool six_vertices = false) {
    const float pos[7][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0},
                             {3, 0, 0},   {4, 1, 0},  {5, 0, 0}};
    const float uv[7][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}, {0.25f, 0.5f}, {0.5f, 0.25f}, {0.75f, 0.5f}};
    int n = six_vertices ? 6 : 7;
    std::string s = R"(xof 0303txt 0032
// comment line
template Dummy {
 <00000000-0000-0000-0000-000000000000>
 DWORD x;
}
Material Red {
 1.0;0.0;0.0;1.0;;
 0.0;
 0.0;0.0;0.0;;
 0.0;0.0;0.0;;
}
Frame Root {
 FrameTransformMatrix {
  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,10.0,1.0;;
 }
 Mesh Shape {
)";
    char buf[128];
    std::snprintf(buf, sizeof buf, "  %d;\n", n);
    s += buf;
    for (int i = 0; i < n; i++) {
        std::snprintf(buf, sizeof buf, "  %.2f;%.2f;%.2f;%s\n", pos[i][0], pos[i][1] + dy, pos[i][2],
                      i + 1 < n ? "," : ";");
        s += buf;
    }
    s += "  2;\n  4;0,1,2,3;,\n";
    s += six_vertices ? "  3;4,5,0;;\n" : "  3;4,5,6;;\n";
    s += "  MeshNormals {\n   1;\n   0.0;0.0;-1.0;;\n   2;\n   4;0,0,0,0;,\n   3;0,0,0;;\n  }\n";
    std::snprintf(buf, sizeof buf, "  MeshTextureCoords {\n   %d;\n", n);
    s += buf;
    for (int i = 0; i < n; i++) {
        std::snprintf(buf, sizeof buf, "   %.2f;%.2f;%s\n", uv[i][0], uv[i][1], i + 1 < n ? "," : ";");
        s += buf;
    }
    s += R"(  }
  MeshMaterialList {
   2;
   2;
   1,
   0;;
   {Red}
   Material Green {
    0.0;1.0;0.0;1.0;;
    0.0;
    0.0;0.0;0.0;;
    0.0;0.0;0.0;;
   }
  }
 }
}
)";
    return s;
}

}  // namespace fixtures
