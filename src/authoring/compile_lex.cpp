// Line splitting for the text sources.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "authoring/compile_lex.h"

bool SourceReader::next(SourceLine* out) {
    // An empty text, or one that ends in a line break, still gives one last empty line, so callers
    // must accept lines without words.
    if (done || pos > text.size()) return false;
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ++number;
    SourceLine& l = *out;
    l = SourceLine{};
    l.number = number;
    l.raw = raw;
    size_t i = 0;
    while (i < raw.size()) {
        char c = raw[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // Only a '#' at the start of a word begins a comment; in a#b it is part of the word.
        if (c == '#') break;
        std::string w;
        bool quoted = false;
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') {
            if (raw[i] == '"') {
                // A quoted part may contain blanks and '#'.
                quoted = true;
                ++i;
                while (i < raw.size() && raw[i] != '"') w += raw[i++];
                // A quote that is never closed runs to the end of the line.
                if (i < raw.size()) ++i;
            } else {
                w += raw[i++];
            }
        }
        // A word with a quoted part stays positional even if it holds '='. Otherwise the first '='
        // splits it, so a=b=c has the value b=c.
        size_t eq = quoted ? std::string::npos : w.find('=');
        if (eq != std::string::npos && eq > 0) {
            l.keys.push_back(w.substr(0, eq));
            l.values.push_back(w.substr(eq + 1));
        } else {
            l.words.push_back(w);
        }
    }
    if (end == text.size()) done = true;
    pos = end + 1;
    return true;
}

const std::string* line_option(const SourceLine& l, const char* key) {
    // The first of repeated options wins. The pointer is into l and ends with the next read into
    // that line.
    for (size_t i = 0; i < l.keys.size(); ++i)
        if (l.keys[i] == key) return &l.values[i];
    return nullptr;
}

int parse_float(const std::string& w, float* out) {
    if (w.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(w.c_str(), &end);
    // The whole word must be used up, so 12x fails, and *out keeps its old value on failure.
    if (*end != 0 || errno != 0 || !std::isfinite(v) || std::fabs(v) > 1e6) return 0;
    *out = float(v);
    return 1;
}

int parse_int(const std::string& w, int* out) {
    if (w.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed, so 010 reads as 10.
    long v = std::strtol(w.c_str(), &end, 10);
    if (*end != 0 || errno != 0 || v < -1000000 || v > 1000000) return 0;
    *out = int(v);
    return 1;
}
