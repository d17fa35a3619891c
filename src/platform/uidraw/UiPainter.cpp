/*
 * Three element painters run in turn and call back into the drawing methods here, which turn
 * fills, images and text into quads appended to one batch. Fills and text both sample the glyph
 * atlas texture, while each image brings its own texture id. Broken content drops just the element
 * it concerns, with its message logged through ReportOnce.
 */
#include "platform/uidraw/UiPainter.h"

#include "platform/content/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/uidraw/CanvasPainter.h"
#include "platform/uidraw/LumoPainter.h"
#include "platform/uidraw/TextLayout.h"
#include "platform/uidraw/WorldLabelPainter.h"

namespace platform {

// The drawing methods write through out_ without a check, so they may be called only while this
// runs; the pointer is null again afterwards.
void UiPainter::Paint(Engine& engine, glm::ivec2 screen, QuadBatch& out) {
  out_ = &out;
  screen_ = screen;
  const auto paintAll = [&] {
    out.Clear();
    PaintWorldLabels(engine, *this);
    PaintLumo(engine, *this);
    PaintCanvases(engine, *this);
  };
  paintAll();
  if (glyphs_.full()) {
    // The text on screen changed so much that old glyphs crowd out new ones: start the
    // atlas afresh with only what this frame shows.
    glyphs_.Clear();
    // The whole frame is painted again because quads from the first pass hold texture coordinates
    // into the atlas layout just cleared.
    paintAll();
    if (glyphs_.full()) ReportOnce("the glyph atlas", "is too small for the text of one frame");
  }
  out_ = nullptr;
}

void UiPainter::FillRect(const ScreenRect& rect, glm::vec4 color) {
  // Both corners get the same texture point, so the quad shows its plain colour whatever its size.
  const glm::vec2 white = glyphs_.whitePixel() / glm::vec2(glyphs_.size());
  out_->Add(textures_.glyphTexture(), rect, white, white, color);
}

void UiPainter::DrawImage(const std::string& path, glm::ivec4 part, const ScreenRect& rect,
                          glm::vec4 color, const GameObject& owner) {
  if (path.empty()) {
    ReportOnce(owner, "has no image file");
    return;
  }
  const UiTexture& texture = textures_.Image(path);
  if (!texture.error.empty()) {
    ReportOnce(owner, texture.error);
    return;
  }
  // A part with no width or height means the whole image, and its x and y are dropped too.
  if (part.z <= 0 || part.w <= 0) part = {0, 0, texture.size.x, texture.size.y};
  if (part.x + part.z > texture.size.x || part.y + part.w > texture.size.y) {
    ReportOnce(owner, "shows a part of " + path + " outside its " + std::to_string(texture.size.x) +
                          " x " + std::to_string(texture.size.y) + " pixels");
    return;
  }
  const glm::vec2 size(texture.size);
  // Texture coordinates are fractions of the image: part (32, 0, 32, 64) of a 128 x 64 image runs
  // from (0.25, 0) to (0.5, 1).
  out_->Add(texture.id, rect, glm::vec2(part.x, part.y) / size,
            glm::vec2(part.x + part.z, part.y + part.w) / size, color);
}

void UiPainter::DrawText(std::string_view text, FontWeight weight, float lineHeight,
                         const ScreenRect& box, LumoTextAlignment alignment, glm::vec4 color,
                         const GameObject& owner) {
  // Under a pixel a line is not readable (and a NaN size is no size).
  if (text.empty() || !(lineHeight >= 1.0f)) return;
  const FontFace* face = glyphs_.face(weight);
  if (!face) {
    ReportOnce(owner, "has text but the UI font could not be read");
    return;
  }
  const int sizeClass = GlyphAtlas::SizeClassFor(lineHeight);
  // Glyphs are stored per size class and scaled to the wanted height: a line of 30 pixels from a
  // class of 40 gets 0.75.
  const float factor = lineHeight / static_cast<float>(sizeClass);
  const glm::vec2 atlasSize(glyphs_.size());
  for (const PlacedGlyph& placed : LayoutText(*face, text, lineHeight, box, alignment)) {
    const AtlasGlyph* glyph = glyphs_.Glyph(weight, sizeClass, placed.glyph);
    // Skipping a glyph does not shift the others, as LayoutText has already placed every pen.
    if (!glyph || glyph->size.x == 0) continue;
    // Screen y grows upward but the offset grows downward: pen y 100, offset -20 and factor 0.5
    // put the top at 110.
    const glm::vec2 topLeft = placed.pen + glm::vec2(glyph->offset.x, -glyph->offset.y) * factor;
    const glm::vec2 size = glm::vec2(glyph->size) * factor;
    const ScreenRect rect{{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}};
    out_->Add(textures_.glyphTexture(), rect, glm::vec2(glyph->atlasMin) / atlasSize,
              glm::vec2(glyph->atlasMin + glyph->size) / atlasSize, color);
  }
}

void UiPainter::ReportOnce(const GameObject& owner, const std::string& fault) {
  ReportOnce("\"" + HierarchyPath(owner) + "\"", fault);
}

void UiPainter::ReportOnce(std::string_view subject, const std::string& fault) {
  std::string line = std::string(subject) + " " + fault;
  // The insert succeeds only for a line not seen before, so a fault met every frame is logged once
  // per painter.
  if (reported_.insert(line).second) Log::Error(line);
}

}  // namespace platform
