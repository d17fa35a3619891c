#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Broken content: what() names the file, the object path ("Level/Track/Gate2") and the field
// where the fault is, so a designer can go straight to it. Loading code throws it and the
// engine logs it; nothing half-built is handed on.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string objectPath, std::string field, std::string message);

  const std::string& file() const { return file_; }
  const std::string& objectPath() const { return objectPath_; }
  const std::string& field() const { return field_; }
  // The description of the fault alone, without the place.
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  std::string objectPath_;
  std::string field_;
  std::string message_;
};

}  // namespace platform
