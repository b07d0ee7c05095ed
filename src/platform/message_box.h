#pragma once
// Modal message box for fatal errors: formats the text printf-style (256 characters at most),
// shows it with the caption, and also writes it to stderr. Without a display only stderr is used.
void show_message_box(const char* caption, const char* format, ...);

// One warning line on stderr for a model, texture or sound file the game goes on without
// ("missing" or "unreadable"); each file is named once a run however often it is asked for.
// An empty name (a slot the data leaves unused) is not reported.
void warn_missing_file(const char* kind, const char* path);

// show_message_box with a text taken as it is: the report a loader is given (read_config).
void message_box_report(const char* caption, const char* text);
