#pragma once
// The debug log: one line per call. Sinks receive every line as it is written;
// tests read them through a capture sink, the command line prints them with
// --verbose. Lines are kept as written; whoever prints them escapes them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arena {

// Notices are lines for the player (a damaged profile set aside, a failed
// save); the front end shows them even when it hides the debug log.
enum class LogLevel { Info, Error, Notice };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Debug lines are not even put together when no sink shows them: a kill
  // writes seven, and the game shows them only with --verbose.
  void write(std::string_view line) {
    if (debugSinks_ != 0) writeDebug(line);
  }
  // A label and its value as one line ("Coin10"), put together on the stack
  // when short, so lines written at every kill allocate nothing.
  void write(std::string_view label, std::string_view value) {
    if (debugSinks_ != 0) writeJoined(label, value);
  }
  void write(std::string_view label, std::int32_t value) {
    if (debugSinks_ != 0) writeJoined(label, value);
  }
  // Whether a sink shows debug lines: a line that takes building (numbers,
  // names) is built only then, so that play, which shows none, allocates nothing.
  bool showsDebugLines() const { return debugSinks_ != 0; }
  void error(std::string_view line) { emit(LogLevel::Error, line); }
  void notice(std::string_view line) { emit(LogLevel::Notice, line); }
  // A sink that shows no debug lines says so, and receives only errors and notices.
  void addSink(Sink sink, bool showsDebugLines = true) {
    sinks_.push_back({std::move(sink), showsDebugLines});
    if (showsDebugLines) ++debugSinks_;
  }

 private:
  struct Entry {
    Sink sink;
    bool showsDebugLines;
  };
  // Out of the callers' way: in play no sink shows debug lines.
  [[gnu::cold]] void writeDebug(std::string_view line);
  [[gnu::cold]] void writeJoined(std::string_view label, std::string_view value);
  [[gnu::cold]] void writeJoined(std::string_view label, std::int32_t value);
  void emit(LogLevel level, std::string_view line) {
    for (const Entry& e : sinks_) {
      if (level != LogLevel::Info || e.showsDebugLines) e.sink(level, line);
    }
  }
  std::vector<Entry> sinks_;
  std::size_t debugSinks_ = 0;
};

// Replaces control characters, escape sequences and invalid UTF-8 so that any
// stored text can be shown on a terminal harmlessly.
std::string printable(std::string_view text);

// Length of the valid UTF-8 sequence starting at text[i] that is not a C1
// control character (U+0080..U+009F), or 0 when it is broken or a control.
std::size_t printableSequenceLength(std::string_view text, std::size_t i);

}  // namespace arena
