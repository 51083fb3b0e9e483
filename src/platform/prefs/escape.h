#pragma once
// Quoted strings in a profile file. Any byte sequence is written as a pure
// printable-ASCII token: printable ASCII stays as it is except " and \, which
// become \" and \\; newline, tab and carriage return become \n \t \r; every
// other byte (controls, DEL, all bytes >= 0x80) becomes \xHH. So keys and
// values survive exactly, and showing the file on a terminal is harmless.

#include <cstddef>
#include <string>
#include <string_view>

namespace arena::prefs {

void appendQuoted(std::string& out, std::string_view raw);

// Reads the quoted token starting at text[pos]. On success stores the bytes in
// `out`, moves `pos` just past the closing quote and returns an empty string;
// otherwise returns what is wrong, with `pos` at the offending byte.
std::string readQuoted(std::string_view text, std::size_t& pos, std::string& out);

// One byte as it may appear in an error message: itself when printable, else \xHH.
std::string describeByte(char byte);

}  // namespace arena::prefs
