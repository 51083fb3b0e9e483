#pragma once
// Why a profile folder could not be opened. The message is one line meant for
// the player and names the folder or file concerned.

#include <stdexcept>
#include <string>

namespace arena::prefs {

class ProfileError : public std::runtime_error {
 public:
  explicit ProfileError(const std::string& what) : std::runtime_error(what) {}
};

// Another running game holds the folder's lock.
class ProfileInUseError : public ProfileError {
 public:
  explicit ProfileInUseError(const std::string& what) : ProfileError(what) {}
};

}  // namespace arena::prefs
