#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace platform {

// Many small images packed in one image file, each known by name. Content (a JSON file):
//   {"texture": "ui/atlas.png", "sprites": {"play": [x, y, width, height], ...}}
// with each sprite's rectangle in the image's pixels from its top-left corner.
class SpriteAtlas {
 public:
  SpriteAtlas(std::string texture, std::map<std::string, glm::ivec4> sprites)
      : texture_(std::move(texture)), sprites_(std::move(sprites)) {}

  // The image file, a path under content/.
  const std::string& texture() const { return texture_; }
  // The sprite's x, y, width and height in pixels; null when the atlas has no such sprite.
  const glm::ivec4* Find(const std::string& name) const;
  size_t spriteCount() const { return sprites_.size(); }

 private:
  std::string texture_;
  std::map<std::string, glm::ivec4> sprites_;
};

// Reads an atlas file (what LoadAsset<SpriteAtlas> uses); a broken one is a ContentError
// naming the file and the sprite.
std::shared_ptr<SpriteAtlas> ReadSpriteAtlas(const nlohmann::json& j, const std::string& path);

}  // namespace platform
