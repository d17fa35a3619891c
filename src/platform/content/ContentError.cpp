/*
 * Builds the text of a content error from the parts of its place that are known, leaving out empty
 * ones.
 */
#include "platform/content/ContentError.h"

namespace platform {
namespace {

std::string Describe(const std::string& file, const std::string& objectPath,
                     const std::string& field, const std::string& message) {
  std::string text = file.empty() ? std::string("content") : file;
  if (!objectPath.empty()) text += ", object \"" + objectPath + "\"";
  if (!field.empty()) text += ", field \"" + field + "\"";
  return text + ": " + message;
}

}  // namespace

// The base is initialised first, so Describe reads the strings before they are moved into the
// members.
ContentError::ContentError(std::string file, std::string objectPath, std::string field,
                           std::string message)
    : std::runtime_error(Describe(file, objectPath, field, message)),
      file_(std::move(file)),
      objectPath_(std::move(objectPath)),
      field_(std::move(field)),
      message_(std::move(message)) {}

}  // namespace platform
