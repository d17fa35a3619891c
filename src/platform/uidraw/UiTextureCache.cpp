/*
 * Image files become textures on first request and stay cached by path, failures included. The
 * glyph atlas has one texture, uploaded whole at construction and then patched by SyncGlyphs.
 */
#include "platform/uidraw/UiTextureCache.h"

#include <exception>

#include "platform/content/Asset.h"
#include "platform/uidraw/ImageFile.h"

namespace platform {

UiTextureCache::UiTextureCache(GlyphAtlas& glyphs)
    : glyphs_(glyphs),
      glyphTexture_(glyphs.size(), gl::Texture::Format::R8, glyphs.pixels().data()) {
  glyphs_.TakeDirtyRows();  // all of it is on the GPU now
}

void UiTextureCache::SyncGlyphs() {
  const glm::ivec2 rows = glyphs_.TakeDirtyRows();
  if (rows.x == rows.y) return;
  const int width = glyphs_.size().x;
  // The atlas holds one byte per pixel, so with a width of 512, rows 10 to 14 (end excluded) start
  // at byte 5120.
  glyphTexture_.Update({0, rows.x}, {width, rows.y - rows.x},
                       glyphs_.pixels().data() + static_cast<size_t>(rows.x) * width);
}

const UiTexture& UiTextureCache::Image(const std::string& path) {
  if (auto it = images_.find(path); it != images_.end()) return it->second.texture;
  Entry entry;
  try {
    const ImageFile image = ReadImageFile(ContentRoot() / path);
    entry.gl =
        std::make_unique<gl::Texture>(image.size, gl::Texture::Format::Rgba8, image.rgba.data());
    entry.texture.id = entry.gl->id();
    entry.texture.size = image.size;
  } catch (const std::exception& e) {
    entry.texture.error = std::string("cannot show its image: ") + e.what();
  }
  // Map entries do not move, so this reference stays valid while more images are added.
  return images_.emplace(path, std::move(entry)).first->second.texture;
}

}  // namespace platform
