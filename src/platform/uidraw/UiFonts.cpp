/*
 * Finds the font file for each weight and keeps the loaded face for the life of the process.
 */
#include "platform/uidraw/UiFonts.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/content/Asset.h"

namespace platform {
namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

// The first file that exists wins. If it then fails to load, the other place is not tried.
std::shared_ptr<const FontFace> LoadFont(const char* fileName) {
  const std::filesystem::path shipped = ContentRoot() / "fonts" / fileName;
  const std::filesystem::path system = std::filesystem::path(kSystemFontFolder) / fileName;
  for (const auto& candidate : {shipped, system})
    if (std::filesystem::exists(candidate)) return FontFace::Load(candidate);
  throw std::runtime_error(std::string("font ") + fileName + " not found in " + shipped.string() +
                           " or " + system.string());
}

}  // namespace

std::shared_ptr<const FontFace> UiFont(FontWeight weight) {
  if (weight == FontWeight::Bold) {
    // Each weight has its own static, loaded on first use. A throw leaves it unset, so the next
    // call tries again.
    static const std::shared_ptr<const FontFace> bold = LoadFont("DejaVuSans-Bold.ttf");
    return bold;
  }
  static const std::shared_ptr<const FontFace> regular = LoadFont("DejaVuSans.ttf");
  return regular;
}

}  // namespace platform
