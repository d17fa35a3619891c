/*
 * Each of the two passes gathers one sprite class from the object and its children and hands
 * `target` to SetAlpha as it stands, without clamping it.
 */
#include "debugtools/LumoSetSpritesAlpha.h"

#include "platform/core/GameObject.h"
#include "platform/lumo/LumoAtlasSprite.h"
#include "platform/lumo/LumoTextureSprite.h"

namespace Tolvane {

void LumoSetSpritesAlpha::OnStart() {
  for (platform::LumoTextureSprite* sprite :
       gameObject().GetComponentsInChildren<platform::LumoTextureSprite>())
    sprite->SetAlpha(target);
  for (platform::LumoAtlasSprite* sprite :
       gameObject().GetComponentsInChildren<platform::LumoAtlasSprite>())
    sprite->SetAlpha(target);
}

}  // namespace Tolvane
