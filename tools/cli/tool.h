#pragma once
// Shared pieces of stellgard-tool's subcommands. Each subcommand file defines one
// add_<name>_command(app, status) and is listed once in TOOL_COMMANDS in main.cpp. A command
// prints JSON on stdout and nothing else; errors go to stderr and set *status to 1.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "core/vec3.h"

// Prints the document on one line of stdout.
void print_json(const nlohmann::json& doc);

// The loaders open paths inside the game folder (the current directory). For a file given on
// the command line, the folder becomes the file's directory; returns the file's name in it,
// or "" (after a message on stderr) when the directory cannot be entered.
std::string enter_directory_of(const std::string& file);

// Another program that came with this one: the one beside it (as the build lays them out),
// else the one in installed_dir (where the package puts it), else the bare name.
std::string program_beside_this(const char* name, const char* installed_dir);

// A game text as JSON: kept when it is UTF-8, else read as code page 932 (the encoding of
// Japanese message files), with anything still undecodable replaced.
nlohmann::json game_text(const char* text);

inline nlohmann::json vec_json(Vec3 v) { return {v.x, v.y, v.z}; }
