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

std::vector<SourceLine> split_source_lines(const std::string& text);

// The option's value, or nullptr when the line has no such option.
const std::string* line_option(const SourceLine& l, const char* key);

// Parses a decimal number; returns 0 when the word is not one.
int parse_float(const std::string& w, float* out);
int parse_int(const std::string& w, int* out);
