#pragma once
// Line splitting shared by the map and mission compilers: words separated by blanks,
// "quoted text" as one word, '#' starts a comment, key=value words are options.
#include <string>
#include <vector>

struct SourceLine {
    int number = 0;                        // 1-based line number in the source
    std::vector<std::string> words;        // positional words
    std::vector<std::string> keys, values; // options written key=value
    std::string raw;                       // the line as written (for text blocks)
};

// Reads the line that starts at *pos into *out and moves *pos past it; false when the text is
// used up. One line at a time, so a compiler stops reading where it meets a limit.
struct SourceReader {
    const std::string& text;
    size_t pos = 0;
    int number = 0;
    bool done = false;
    bool next(SourceLine* out);
};

// The most errors a source reports before the rest of it is left unread.
constexpr size_t MAX_SOURCE_ERRORS = 100;
// The largest source file the compiler reads (a map or mission source is a few KB).
constexpr size_t MAX_SOURCE_BYTES = 4u << 20;

// The option's value, or nullptr when the line has no such option.
const std::string* line_option(const SourceLine& l, const char* key);

// Parses a decimal number; returns 0 when the word is not one.
int parse_float(const std::string& w, float* out);
int parse_int(const std::string& w, int* out);
