#pragma once
// A kill runs seconds after the one before, with the game thread's caches
// long given to other work, so every line of code it touches comes cold and
// a jump to a line of its own costs about as much as the call's whole work.
// The functions of that path are put in one section of their own, next to
// each other, so the path spans fewer lines and mostly walks from one line to
// the next. Only GCC's ELF builds lay code out this way; elsewhere it is a
// plain function.

#if defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define ARENA_KILL_PATH [[gnu::section(".text.hot.kill")]]
#else
#define ARENA_KILL_PATH
#endif
