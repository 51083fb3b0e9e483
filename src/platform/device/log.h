#pragma once
// The debug log: one line per call. Sinks receive every line as it is written;
// tests read them through a capture sink, the command line prints them with
// --verbose. Lines are kept as written; whoever prints them escapes them.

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

  void write(std::string_view line) { emit(LogLevel::Info, line); }
  // A label and its value as one line ("Coin10"), put together on the stack
  // when short, so lines written at every kill allocate nothing.
  void write(std::string_view label, std::string_view value);
  void write(std::string_view label, std::int32_t value);
  void error(std::string_view line) { emit(LogLevel::Error, line); }
  void notice(std::string_view line) { emit(LogLevel::Notice, line); }
  void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

 private:
  void emit(LogLevel level, std::string_view line) {
    for (const Sink& sink : sinks_) sink(level, line);
  }
  std::vector<Sink> sinks_;
};

// Replaces control characters, escape sequences and invalid UTF-8 so that any
// stored text can be shown on a terminal harmlessly.
std::string printable(std::string_view text);

// Length of the valid UTF-8 sequence starting at text[i] that is not a C1
// control character (U+0080..U+009F), or 0 when it is broken or a control.
std::size_t printableSequenceLength(std::string_view text, std::size_t i);

}  // namespace arena
