// Painting the UI into batched quads (the CPU half of drawing it), and setting text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/lumo/LumoRoot.h"
#include "platform/lumo/LumoTextureSprite.h"
#include "platform/uidraw/TextLayout.h"
#include "platform/uidraw/UiFonts.h"
#include "platform/uidraw/UiPainter.h"

namespace {

// Every image is one texture; what is measured is the painting, not the GPU.
class NoTextures : public platform::UiTextureSource {
 public:
  uint32_t glyphTexture() const override { return 1; }
  const platform::UiTexture& Image(const std::string&) override { return image_; }

 private:
  // The 2 here differs from the 1 that glyphTexture returns, so sprite quads and text quads name
  // different textures and the painter has to deal with both.
  platform::UiTexture image_{2, {4, 4}, ""};
};

// A menu of `range(0)` buttons, each a sprite and a label.
void BM_PaintMenu(benchmark::State& state) {
  platform::Engine engine;
  platform::GameObject& root = engine.CreateObject("UIRoot");
  root.AddComponent<platform::LumoRoot>();
  platform::GameObject& menu = engine.CreateObject("Menu");
  menu.transform().SetParent(&root.transform(), false);
  menu.AddComponent<platform::LumoPanel>();
  for (int i = 0; i < state.range(0); ++i) {
    platform::GameObject& button = engine.CreateObject("Button");
    button.transform().SetParent(&menu.transform(), false);
    // Five buttons to a row: i / 5 is an integer division, so it gives the whole row number before
    // it is scaled. Button 7 is in column 2 of row 1, at x = 2 * 200 - 400 = 0 and y = 120 - 800 =
    // -680.
    button.transform().SetLocalPosition({(i % 5) * 200.0f - 400, (i / 5) * 120.0f - 800, 0});
    button.AddComponent<platform::LumoTextureSprite>().texture = "ui/button.png";
    platform::GameObject& caption = engine.CreateObject("Caption");
    caption.transform().SetParent(&button.transform(), false);
    auto& label = caption.AddComponent<platform::LumoLabel>();
    label.text = "Level " + std::to_string(i + 1);
    label.depth = 1;
  }
  platform::GlyphAtlas glyphs(platform::UiFont(platform::FontWeight::Regular),
                              platform::UiFont(platform::FontWeight::Bold));
  NoTextures textures;
  platform::UiPainter painter(glyphs, textures);
  // One batch is handed to every Paint, so the counters after the loop read what the last
  // iteration left in it.
  platform::QuadBatch batch;
  for (auto _ : state) {
    painter.Paint(engine, {1080, 1920}, batch);
    // Marks the vertices as used, so the compiler cannot drop the painting as work without a
    // result.
    benchmark::DoNotOptimize(batch.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(batch.quadCount());
  state.counters["draw_calls"] = static_cast<double>(batch.batches().size());
}
BENCHMARK(BM_PaintMenu)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_MeasureText(benchmark::State& state) {
  // Fetched before the loop, so that the font lookup stays out of the time measured for the text.
  const auto face = platform::UiFont(platform::FontWeight::Bold);
  for (auto _ : state) benchmark::DoNotOptimize(platform::MeasureText(*face, "+$1250 x25", 96));
}
BENCHMARK(BM_MeasureText);

}  // namespace

BENCHMARK_MAIN();
