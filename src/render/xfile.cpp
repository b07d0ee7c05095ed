// .x files: a tokenizer over the text and binary encodings, and a walker that picks out
// frames, their transforms and meshes (positions, faces, texture coordinates, material lists).
#include "render/xfile.h"

#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/matrix.h"

namespace {

// Bounds the recursion of read_frame, so deep nesting cannot exhaust the stack. skip_body only
// counts braces and allows four times this, 256.
constexpr int MAX_DEPTH = 64;
// Applied both to the size the file claims and to the running size, since the claim need not match
// the blocks.
constexpr size_t MAX_INFLATED = 64u << 20;

enum class Tok { End, Error, Name, String, Number, Guid, Open, Close };

// number counts only for Number tokens. text points into the reader's buffer, so a token must not
// outlive it.
struct Token {
    Tok type;
    double number;
    const char* text;  // Name / String: not terminated
    size_t length;
};

// A cursor over the bytes after the header. failed is sticky: once it is set next() returns only
// Error, so callers may read several values and test once.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool binary;
    int float_bytes;
    // A binary list of numbers being read out one by one.
    uint32_t list_left;
    bool list_float;
    bool failed;
    int frames;  // Frame objects met so far
};

// Built byte by byte, low byte first, so p needs no alignment.
uint32_t rd16(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }
uint32_t rd32(const uint8_t* p) { return rd16(p) | rd16(p + 2) << 16; }

bool is_sep(uint8_t c) {
    return c <= ' ' || c == '{' || c == '}' || c == ';' || c == ',' || c == '"' || c == '<' ||
           c == '>';
}

Token fail(Reader* r) {
    r->failed = true;
    return {Tok::Error, 0, nullptr, 0};
}

// Semicolons and commas are skipped like blanks, so the walker relies on the counts in the data
// and on braces, not on punctuation.
Token next_text(Reader* r) {
    for (;;) {
        while (r->p < r->end && (*r->p <= ' ' || *r->p == ';' || *r->p == ',')) r->p++;
        // End is not a failure here. Only the top level of parse_x_mesh accepts it; inside an
        // object the callers treat it as truncation.
        if (r->p >= r->end) return {Tok::End, 0, nullptr, 0};
        uint8_t c = *r->p;
        if (c == '#' || (c == '/' && r->p + 1 < r->end && r->p[1] == '/')) {
            while (r->p < r->end && *r->p != '\n') r->p++;
            continue;
        }
        if (c == '{') {
            r->p++;
            return {Tok::Open, 0, nullptr, 0};
        }
        if (c == '}') {
            r->p++;
            return {Tok::Close, 0, nullptr, 0};
        }
        if (c == '<') {
            while (r->p < r->end && *r->p != '>') r->p++;
            if (r->p >= r->end) return fail(r);
            r->p++;
            return {Tok::Guid, 0, nullptr, 0};
        }
        if (c == '"') {
            const uint8_t* s = ++r->p;
            while (r->p < r->end && *r->p != '"') r->p++;
            if (r->p >= r->end) return fail(r);
            Token t{Tok::String, 0, reinterpret_cast<const char*>(s), (size_t)(r->p - s)};
            r->p++;
            return t;
        }
        if (c == '>') return fail(r);
        // The separators were all dealt with above, so the word holds at least one character and
        // the reader moves forward.
        const uint8_t* s = r->p;
        while (r->p < r->end && !is_sep(*r->p)) r->p++;
        size_t n = (size_t)(r->p - s);
        // A word that reads whole as a number is a number, anything else a name.
        char buf[64];
        // strtod needs a terminated string, hence the copy; a word of 64 or more characters stays
        // a name. The test of the first character keeps a name such as Infinity from being taken
        // as a number.
        if (n < sizeof buf && (std::isdigit(c) || c == '-' || c == '+' || c == '.')) {
            std::memcpy(buf, s, n);
            buf[n] = 0;
            char* stop = nullptr;
            double v = std::strtod(buf, &stop);
            if (stop == buf + n) return {Tok::Number, v, nullptr, 0};
        }
        return {Tok::Name, 0, reinterpret_cast<const char*>(s), n};
    }
}

// Gives the same kinds of token as next_text, so the walker need not know the encoding. A number
// list is handed out one Number per call, with list_left holding what remains between calls.
Token next_binary(Reader* r) {
    if (r->list_left > 0) {
        size_t w = r->list_float ? (size_t)r->float_bytes : 4;
        if ((size_t)(r->end - r->p) < w) return fail(r);
        double v;
        if (!r->list_float) {
            v = (double)rd32(r->p);
        } else if (w == 8) {
            double d;
            std::memcpy(&d, r->p, 8);
            v = d;
        } else {
            float f;
            std::memcpy(&f, r->p, 4);
            v = f;
        }
        r->p += w;
        r->list_left--;
        return {Tok::Number, v, nullptr, 0};
    }
    for (;;) {
        // A single byte left over at the end is ignored.
        if (r->end - r->p < 2) return {Tok::End, 0, nullptr, 0};
        uint32_t tok = rd16(r->p);
        r->p += 2;
        size_t left = (size_t)(r->end - r->p);
        switch (tok) {
        case 1:  // name
        case 2: {  // string, followed by its terminator token
            if (left < 4) return fail(r);
            uint32_t n = rd32(r->p);
            r->p += 4;
            size_t extra = tok == 2 ? 2 : 0;
            // Subtracting from left avoids an overflow with a huge n, and the first test keeps the
            // second from wrapping. For a string with left = 10, n may be at most 4: 10 less 4 for
            // the length and 2 for the terminator.
            if (n > left - 4 || extra > left - 4 - n) return fail(r);
            Token t{tok == 1 ? Tok::Name : Tok::String, 0, reinterpret_cast<const char*>(r->p), n};
            r->p += n + extra;
            return t;
        }
        case 3: {  // one integer
            // Read as unsigned, so a negative integer arrives as a very large number.
            if (left < 4) return fail(r);
            double v = (double)rd32(r->p);
            r->p += 4;
            return {Tok::Number, v, nullptr, 0};
        }
        case 5:  // GUID
            if (left < 16) return fail(r);
            r->p += 16;
            return {Tok::Guid, 0, nullptr, 0};
        case 6:  // integer list
        case 7: {  // float list
            if (left < 4) return fail(r);
            uint32_t n = rd32(r->p);
            r->p += 4;
            size_t w = tok == 7 ? (size_t)r->float_bytes : 4;
            // Dividing avoids the overflow that n * w could have. With left = 20 and 4-byte
            // values, at most 4 entries fit.
            if (n > (left - 4) / w) return fail(r);
            r->list_left = n;
            r->list_float = tok == 7;
            if (n == 0) continue;
            // Goes one level deep only, because list_left is now above zero and the call takes the
            // list branch.
            return next_binary(r);
        }
        case 0x0a: return {Tok::Open, 0, nullptr, 0};
        case 0x0b: return {Tok::Close, 0, nullptr, 0};
        default:
            // Punctuation and template keywords carry no data we need.
            if ((tok >= 0x0c && tok <= 0x14) || (tok >= 0x1f && tok <= 0x34)) continue;
            // The length of an unknown token's data is not known, so it cannot be skipped.
            return fail(r);
        }
    }
}

Token next(Reader* r) {
    if (r->failed) return {Tok::Error, 0, nullptr, 0};
    return r->binary ? next_binary(r) : next_text(r);
}

// The match is exact and case-sensitive. The length is compared first because the token's text has
// no terminator, and a quoted string never matches.
bool name_is(const Token& t, const char* s) {
    return t.type == Tok::Name && t.length == std::strlen(s) && std::memcmp(t.text, s, t.length) == 0;
}

// A token of another kind fails the whole reader, and *v then keeps its old value.
bool read_number(Reader* r, double* v) {
    Token t = next(r);
    if (t.type != Tok::Number) {
        r->failed = true;
        return false;
    }
    *v = t.number;
    return true;
}

// limit itself is allowed. A fraction is cut off, so 3.7 gives 3.
bool read_count(Reader* r, uint32_t limit, uint32_t* out) {
    double v;
    if (!read_number(r, &v)) return false;
    // Written as !(v >= 0) so that NaN is refused too. The range must be tested before the cast,
    // which is undefined for values that do not fit.
    if (!(v >= 0) || v > (double)limit) {
        r->failed = true;
        return false;
    }
    *out = (uint32_t)v;
    return true;
}

// Gives 0 on failure, so callers must look at r->failed before they keep the result.
float read_float(Reader* r) {
    double v = 0;
    read_number(r, &v);
    return (float)v;
}

// After an object's type name: skips its name and GUID up to '{'.
bool open_object(Reader* r) {
    // The brace must be among the next four tokens, which leaves room for up to three before it.
    for (int i = 0; i < 4; i++) {
        Token t = next(r);
        if (t.type == Tok::Open) return true;
        if (t.type != Tok::Name && t.type != Tok::Guid && t.type != Tok::String &&
            t.type != Tok::Number)
            break;
    }
    r->failed = true;
    return false;
}

// Skips to the '}' that closes the current object (the '{' already read).
bool skip_body(Reader* r) {
    int depth = 1;
    while (depth > 0) {
        Token t = next(r);
        if (t.type == Tok::Open) depth++;
        else if (t.type == Tok::Close) depth--;
        else if (t.type == Tok::End || t.type == Tok::Error) {
            // next() does not set the flag at the end of the data, so a missing brace is recorded
            // here.
            r->failed = true;
            return false;
        }
        if (depth > 4 * MAX_DEPTH) {
            r->failed = true;
            return false;
        }
    }
    return true;
}

// What one mesh's child objects need to find its part of the merged output: the file numbers
// vertices and faces from 0 in each mesh, and the two first_ offsets shift them.
struct MeshWork {
    XMesh* out;
    size_t first_vertex;
    size_t first_triangle;  // triangle number (not index) of the mesh's first triangle
    std::vector<uint32_t> face_first_triangle;  // per face: first triangle, then the count
    std::vector<uint32_t> face_triangles;
    uint32_t vertex_count;
    bool has_materials;
};

// The count may differ from the mesh's vertex count: surplus pairs are read and dropped, and
// vertices not reached keep 0, 0.
bool read_texture_coords(Reader* r, MeshWork* w) {
    uint32_t n;
    if (!read_count(r, MAX_X_VERTICES, &n)) return false;
    for (uint32_t i = 0; i < n; i++) {
        // The declarators run left to right, so u leaves the stream before v.
        float u = read_float(r), v = read_float(r);
        if (r->failed) return false;
        if (i < w->vertex_count) {
            MeshVertex& mv = w->out->vertices[w->first_vertex + i];
            mv.u = u;
            mv.v = v;
        }
    }
    return skip_body(r);
}

// Material numbers are local to the mesh and are shifted by the subsets counted so far: with 3
// from earlier meshes, material 1 becomes subset 4. The material objects inside the list are
// skipped by skip_body at the end.
bool read_material_list(Reader* r, MeshWork* w) {
    uint32_t materials, indexes;
    if (!read_count(r, MAX_X_SUBSETS, &materials)) return false;
    if (!read_count(r, MAX_X_TRIANGLES, &indexes)) return false;
    size_t faces = w->face_triangles.size();
    int base = w->out->subset_count;
    uint32_t last = 0;
    for (uint32_t i = 0; i < indexes; i++) {
        uint32_t m;
        if (!read_count(r, 0xFFFFFFFFu, &m)) return false;
        if (m >= materials) {
            r->failed = true;
            return false;
        }
        last = m;
        // Entries beyond the last face still have to be read to keep the stream in step, but they
        // change nothing.
        if (i < faces) {
            for (uint32_t k = 0; k < w->face_triangles[i]; k++)
                w->out->triangle_subset[w->first_triangle + w->face_first_triangle[i] + k] =
                    base + (int)m;
        }
    }
    // Faces beyond the list keep the last material listed.
    for (size_t i = indexes; i < faces && indexes > 0; i++)
        for (uint32_t k = 0; k < w->face_triangles[i]; k++)
            w->out->triangle_subset[w->first_triangle + w->face_first_triangle[i] + k] =
                base + (int)last;
    // A list with no materials still takes one subset, because the mesh's triangles already carry
    // the number base.
    w->out->subset_count += materials > 0 ? (int)materials : 1;
    if (w->out->subset_count > MAX_X_SUBSETS) {
        r->failed = true;
        return false;
    }
    // Makes read_mesh_into skip a second list in this mesh and keeps it from adding a subset of
    // its own.
    w->has_materials = true;
    return skip_body(r);
}

// Appends one mesh to *out: vertices, then faces, then child objects. The order matters, as the
// children refer to vertices and faces already stored. After a failure *out is left half filled,
// and parse_x_mesh clears it.
bool read_mesh_into(Reader* r, const glm::mat4& transform, XMesh* out) {
    MeshWork w{};
    w.out = out;
    w.first_vertex = out->vertices.size();
    w.first_triangle = out->triangles.size() / 3;
    uint32_t nv;
    if (!read_count(r, MAX_X_VERTICES, &nv)) return false;
    if (w.first_vertex + nv > (size_t)MAX_X_VERTICES) {
        r->failed = true;
        return false;
    }
    w.vertex_count = nv;
    for (uint32_t i = 0; i < nv; i++) {
        // Braces guarantee evaluation from left to right, so x, y and z are read in file order;
        // function arguments would not.
        Vec3 p{read_float(r), read_float(r), read_float(r)};
        if (r->failed) return false;
        p = vec_transform_coord(p, transform);
        out->vertices.push_back({p.x, p.y, p.z, 0.0f, 0.0f});
    }
    uint32_t nf;
    if (!read_count(r, MAX_X_TRIANGLES, &nf)) return false;
    w.face_first_triangle.reserve(nf);
    w.face_triangles.reserve(nf);
    uint32_t local_triangles = 0;
    for (uint32_t f = 0; f < nf; f++) {
        uint32_t n;
        if (!read_count(r, 1024, &n)) return false;
        uint32_t first_index = 0, prev = 0;
        uint32_t made = 0;
        // Splits the face into a fan around its first corner: corners 4 7 9 2 with first_vertex 10
        // give (14,17,19) and (14,19,12). A face with fewer than three corners gives no triangle.
        for (uint32_t k = 0; k < n; k++) {
            uint32_t idx;
            if (!read_count(r, 0xFFFFFFFFu, &idx)) return false;
            if (idx >= nv) {
                r->failed = true;
                return false;
            }
            uint32_t g = (uint32_t)w.first_vertex + idx;
            if (k == 0) first_index = g;
            else if (k >= 2) {
                if (out->triangles.size() / 3 >= (size_t)MAX_X_TRIANGLES) {
                    r->failed = true;
                    return false;
                }
                out->triangles.push_back(first_index);
                out->triangles.push_back(prev);
                out->triangles.push_back(g);
                // subset_count is not raised until later, so this is the mesh's first subset; a
                // material list may overwrite it.
                out->triangle_subset.push_back(out->subset_count);
                made++;
            }
            prev = g;
        }
        // A quad followed by a triangle stores first triangles 0 and 2 and counts 2 and 1.
        w.face_first_triangle.push_back(local_triangles);
        w.face_triangles.push_back(made);
        local_triangles += made;
    }
    // Child objects.
    for (;;) {
        Token t = next(r);
        if (t.type == Tok::Close) break;
        if (t.type == Tok::Open) {  // a reference
            if (!skip_body(r)) return false;
            continue;
        }
        if (t.type != Tok::Name) {
            r->failed = true;
            return false;
        }
        if (!open_object(r)) return false;
        bool ok;
        if (name_is(t, "MeshTextureCoords")) ok = read_texture_coords(r, &w);
        else if (name_is(t, "MeshMaterialList") && !w.has_materials) ok = read_material_list(r, &w);
        else ok = skip_body(r);
        if (!ok) return false;
    }
    if (!w.has_materials) out->subset_count += 1;  // one subset holding every face
    if (out->subset_count > MAX_X_SUBSETS) r->failed = true;
    return !r->failed;
}

// Walks a frame's children in file order, passing its world transform down to frames and meshes.
// r->frames is never lowered, so it limits the total in the file, while depth limits the nesting.
bool read_frame(Reader* r, const glm::mat4& parent, XMesh* out, int depth) {
    if (depth > MAX_DEPTH || ++r->frames > MAX_X_FRAMES) {
        r->failed = true;
        return false;
    }
    glm::mat4 local = matrix_identity();
    // Until a transform is read, children are placed by the parent's alone.
    glm::mat4 world = parent;
    for (;;) {
        Token t = next(r);
        if (t.type == Tok::Close) return true;
        if (t.type == Tok::Open) {
            if (!skip_body(r)) return false;
            continue;
        }
        if (t.type != Tok::Name) {
            r->failed = true;
            return false;
        }
        if (!open_object(r)) return false;
        bool ok;
        if (name_is(t, "FrameTransformMatrix")) {
            // Each four numbers fill one glm column, so i = 12 goes to local[3][0].
            for (int i = 0; i < 16; i++) local[i / 4][i % 4] = read_float(r);
            // Multiplied by parent and not by world, so a second matrix in the frame replaces the
            // first for the children after it.
            world = matrix_multiply(local, parent);
            ok = !r->failed && skip_body(r);
        } else if (name_is(t, "Frame")) {
            ok = read_frame(r, world, out, depth + 1);
        } else if (name_is(t, "Mesh")) {
            ok = read_mesh_into(r, world, out);
        } else {
            ok = skip_body(r);
        }
        if (!ok) return false;
    }
}

// Inflates an MSZIP body: blocks of [uncompressed u16][compressed u16]["CK"][deflate], each
// block using the previous output as its dictionary.
bool inflate_mszip(const uint8_t* p, const uint8_t* end, std::vector<uint8_t>* out) {
    if (end - p < 4) return false;
    // Used only for the limit and the reservation; the blocks decide the real size.
    uint32_t total = rd32(p);
    p += 4;
    if (total > MAX_INFLATED) return false;
    out->reserve(total);
    while (end - p >= 4) {
        uint32_t usize = rd16(p), csize = rd16(p + 2);
        p += 4;
        // csize includes the two bytes "CK", so a smaller value would make the subtraction below
        // wrap.
        if (csize < 2 || csize > (size_t)(end - p) || p[0] != 'C' || p[1] != 'K') return false;
        if (out->size() + usize > MAX_INFLATED) return false;
        z_stream z{};
        // Negative window bits mean raw deflate, without a zlib header, and a 32 KB window.
        if (inflateInit2(&z, -15) != Z_OK) return false;
        if (!out->empty()) {
            // Deflate reaches back at most 32768 bytes: after 100000 bytes of output the
            // dictionary starts at 67232. This must come before the resize, while size() still
            // marks the end of the real output.
            size_t dict = out->size() < 32768 ? out->size() : 32768;
            inflateSetDictionary(&z, out->data() + out->size() - dict, (uInt)dict);
        }
        size_t at = out->size();
        out->resize(at + usize);
        z.next_in = const_cast<uint8_t*>(p + 2);
        z.avail_in = csize - 2;
        z.next_out = out->data() + at;
        z.avail_out = usize;
        int rc = inflate(&z, Z_FINISH);
        // A block counts only if it fills its stated size exactly. The result is kept so that
        // inflateEnd frees the stream on failure too.
        bool ok = (rc == Z_STREAM_END || rc == Z_OK || rc == Z_BUF_ERROR) && z.avail_out == 0;
        inflateEnd(&z);
        if (!ok) return false;
        p += csize;
    }
    return true;
}

}  // namespace

// Checks the 16-byte header (format at byte 8, float width at byte 12), then walks the top-level
// objects. *out is emptied first and again on failure, so a caller never gets a partial mesh.
bool parse_x_mesh(const uint8_t* data, size_t size, XMesh* out) {
    *out = XMesh{};
    if (!data || size < 16 || std::memcmp(data, "xof ", 4) != 0) return false;
    const char* fmt = reinterpret_cast<const char*>(data + 8);
    bool text = std::memcmp(fmt, "txt ", 4) == 0, bin = std::memcmp(fmt, "bin ", 4) == 0;
    bool tzip = std::memcmp(fmt, "tzip", 4) == 0, bzip = std::memcmp(fmt, "bzip", 4) == 0;
    int float_bytes;
    if (std::memcmp(data + 12, "0032", 4) == 0) float_bytes = 4;
    else if (std::memcmp(data + 12, "0064", 4) == 0) float_bytes = 8;
    else return false;
    if (!(text || bin || tzip || bzip)) return false;

    // Must live as long as the reader, which points into it for compressed files.
    std::vector<uint8_t> inflated;
    Reader r{};
    r.binary = bin || bzip;
    r.float_bytes = float_bytes;
    if (tzip || bzip) {
        if (!inflate_mszip(data + 16, data + size, &inflated)) return false;
        r.p = inflated.data();
        r.end = inflated.data() + inflated.size();
    } else {
        r.p = data + 16;
        r.end = data + size;
    }

    glm::mat4 identity = matrix_identity();
    for (;;) {
        Token t = next(&r);
        if (t.type == Tok::End) break;
        if (t.type == Tok::Open) {
            if (!skip_body(&r)) break;
            continue;
        }
        if (t.type != Tok::Name) {
            r.failed = true;
            break;
        }
        // In text files the word template arrives as a name too, so a template definition is
        // opened and skipped like an unknown object.
        if (!open_object(&r)) break;
        bool ok;
        if (name_is(t, "Frame")) ok = read_frame(&r, identity, out, 0);
        else if (name_is(t, "Mesh")) ok = read_mesh_into(&r, identity, out);
        else ok = skip_body(&r);
        if (!ok) break;
    }
    // A well-formed file without a single triangle is refused as well.
    if (r.failed || out->triangles.empty()) {
        *out = XMesh{};
        return false;
    }
    return true;
}
