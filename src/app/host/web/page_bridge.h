#pragma once
// What the game tells the page (page/arena_library.js implements these).

extern "C" {
// One line of the transcript: what a player would notice, as the headless run prints it.
void arena_web_line(const char* text);
// The screen on show changed (app/screen_name.h).
void arena_web_screen(const char* name);
// The game stopped (the autopilot's plan is done, or it could not start), with an exit code.
void arena_web_finished(int code, const char* message);
// A name field took the text (`on`, at that rectangle of the page, in CSS
// pixels, holding `text` of at most `limit` characters, 0 for any) or let go
// of it: the page shows or hides the phone's own keyboard.
void arena_web_typing(int on, double left, double top, double width, double height, const char* text, int limit);
}
