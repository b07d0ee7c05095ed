#pragma once
// Reading the settings record from config.dat.

// Reads up to 47 bytes of file_name into config (zeroed first; a short file leaves the rest 0,
// bytes after the 47th are ignored). Returns 1, or 0 after the message box
// "error" / "config data open failed" when the file cannot be opened.
int read_config(const char* file_name);
