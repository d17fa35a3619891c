/*
 * Parses a sprite atlas from JSON and looks up its rectangles by name. ReadSpriteAtlas checks
 * values as it goes and builds the atlas only at the end, so a returned atlas has a texture path
 * and rectangles within range.
 */
#include "platform/uidraw/SpriteAtlas.h"

#include "platform/content/FieldCodec.h"

namespace platform {

// The pointer stays good as long as the atlas lives, as its map does not change after
// construction.
const glm::ivec4* SpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<SpriteAtlas> ReadSpriteAtlas(const nlohmann::json& j, const std::string& path) {
  const ReadContext file(path);
  file.ExpectObject(j);
  std::string texture;
  std::map<std::string, glm::ivec4> sprites;
  for (const auto& [key, value] : j.items()) {
    const ReadContext at = file.WithField(key);
    if (key == "texture") {
      FieldCodec<std::string>::Read(value, texture, at);
    } else if (key == "sprites") {
      at.ExpectObject(value);
      for (const auto& [name, rect] : value.items()) {
        const ReadContext sprite = at.WithField(key + "." + name);
        sprite.ExpectNumbers(rect, 4);
        glm::ivec4 r;
        for (int i = 0; i < 4; ++i) {
          const ReadContext part = sprite.WithElement(static_cast<size_t>(i));
          // Checked before the conversion, which would cut 1.5 down to 1. Reading 64 bits lets the
          // range check see large values before they are narrowed to int.
          part.ExpectInteger(rect[static_cast<size_t>(i)]);
          const auto v = rect[static_cast<size_t>(i)].get<int64_t>();
          // Positions may be 0, sizes must make a picture; both stay far inside an int.
          if (v < (i < 2 ? 0 : 1) || v > 65536)
            part.Fail(i < 2 ? "a position from 0 to 65536 pixels"
                            : "a size from 1 to 65536 pixels");
          r[i] = static_cast<int>(v);
        }
        sprites.emplace(name, r);
      }
    } else {
      at.Fail("unknown key \"" + key + "\" in a sprite atlas");
    }
  }
  // Tested after the loop because keys may come in any order; a missing and an empty texture both
  // end here.
  if (texture.empty()) file.WithField("texture").Fail("a sprite atlas needs its image file");
  return std::make_shared<SpriteAtlas>(std::move(texture), std::move(sprites));
}

}  // namespace platform
