#pragma once

namespace platform {

// Makes the UI drawer's content loadable: the "WorldLabel" component and sprite atlas files
// (Asset<SpriteAtlas>).
void RegisterUiDrawComponents();

}  // namespace platform
