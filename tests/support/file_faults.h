#pragma once
// Every way a file call can go wrong, for tests that try each one at every
// step of a save.

#include "platform/prefs/faulty_file_system.h"

namespace arena::prefs::testing {

struct FaultCase {
  const char* name;
  Fault fault;
};

inline constexpr FaultCase kFileFaults[] = {
    {"io error", {Fault::Mode::Fail, std::errc::io_error, false}},
    {"disk full, partial write", {Fault::Mode::Fail, std::errc::no_space_on_device, true}},
    {"read-only", {Fault::Mode::Fail, std::errc::read_only_file_system, false}},
    {"crash", {Fault::Mode::Stop, std::errc::io_error, false}},
    {"crash mid-write", {Fault::Mode::Stop, std::errc::io_error, true}},
};

}  // namespace arena::prefs::testing
