#pragma once
// Modal message box for fatal errors: formats the text printf-style (256 characters at most),
// shows it with the caption, and also writes it to stderr. Without a display only stderr is used.
void show_message_box(const char* caption, const char* format, ...);
