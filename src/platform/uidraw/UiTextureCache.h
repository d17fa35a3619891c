#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gl/Texture.h"
#include "platform/uidraw/GlyphAtlas.h"
#include "platform/uidraw/UiTextureSource.h"

namespace platform {

// The drawer's textures: the glyph atlas, kept in step with its pixels, and the image files
// widgets show, each read once (a file that cannot be read is remembered as such, so it is
// neither read nor reported again every frame). Needs a current GL context.
class UiTextureCache : public UiTextureSource {
 public:
  explicit UiTextureCache(GlyphAtlas& glyphs);

  uint32_t glyphTexture() const override { return glyphTexture_.id(); }
  const UiTexture& Image(const std::string& path) override;
  // Uploads the glyph rows that changed since the last call.
  void SyncGlyphs();

 private:
  struct Entry {
    UiTexture texture;
    std::unique_ptr<gl::Texture> gl;
  };

  GlyphAtlas& glyphs_;
  gl::Texture glyphTexture_;
  std::map<std::string, Entry> images_;
};

}  // namespace platform
