/*
 * Teaches the content system to read and write a colour scheme, then registers the controller
 * whose fields include the schemes. Read and Write walk one table of key names and member
 * pointers, so both directions use the same keys. The codec stands ahead of the registration
 * function because C++ wants an explicit specialisation declared before the first use that would
 * instantiate it.
 */
#include "presentation/PresentationRegistration.h"

#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/ColorContent.h"
#include "presentation/ColorschemeController.h"

namespace platform {

// A scheme in content: an object of its seven colours by field name; colours left out stay
// as they were. The controller replaces the table when it is created, so this serves debug
// prints and copies more than designers.
template <>
struct FieldCodec<ColorschemeController::Colorscheme>
    : CopyByValue<ColorschemeController::Colorscheme> {
  using Scheme = ColorschemeController::Colorscheme;
  struct Entry {
    const char* name;
    glm::vec4 Scheme::*color;
  };
  // A colour added to the scheme needs a row here as well: without one, Write leaves it out and
  // Read reports its key as unknown.
  static constexpr Entry kColors[] = {{"fogColor", &Scheme::fogColor},
                                      {"groundColor", &Scheme::groundColor},
                                      {"groundShadowColor", &Scheme::groundShadowColor},
                                      {"objectsColor", &Scheme::objectsColor},
                                      {"objectsShadowColor", &Scheme::objectsShadowColor},
                                      {"skyboxTopColor", &Scheme::skyboxTopColor},
                                      {"skyboxBottomColor", &Scheme::skyboxBottomColor}};

  static void Read(const nlohmann::json& j, Scheme& out, const ReadContext& ctx) {
    ctx.ExpectObject(j);
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (const Entry& e : kColors) {
        if (key != e.name) continue;
        // The field path grows by the key, so a problem with the fog colour of a field "a" is
        // reported against "a.fogColor".
        out.*(e.color) = ReadColor(value, ctx.WithField(ctx.field() + "." + key));
        known = true;
      }
      if (!known) ctx.Fail("unknown key \"" + key + "\" of a colour scheme");
    }
  }
  static nlohmann::json Write(const Scheme& scheme, const WriteContext&) {
    nlohmann::json out = nlohmann::json::object();
    for (const Entry& e : kColors) out[e.name] = WriteColor(scheme.*(e.color));
    return out;
  }
};

}  // namespace platform

// The strings are the names content uses and are independent of the C++ members, so renaming one
// breaks content that already sets it.
void RegisterPresentationComponents() {
  platform::RegisterComponent<ColorschemeController>("ColorschemeController")
      .Field("forceColorschemeForLevel", &ColorschemeController::forceColorschemeForLevel, -1, 1e6)
      .Field("groundMaterial", &ColorschemeController::groundMaterial)
      .Field("objectsMaterial", &ColorschemeController::objectsMaterial)
      .Field("skyboxMaterial", &ColorschemeController::skyboxMaterial)
      .Field("obstaclesMaterial", &ColorschemeController::obstaclesMaterial)
      .Field("schemes", &ColorschemeController::schemes)
      .Order(-400);
}
