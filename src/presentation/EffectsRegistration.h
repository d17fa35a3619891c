#pragma once

// Registers the effect components with content: "EasyEffects" (definitions, each
// {"particleSystem": template, "name": text}) and "GameEffectsController" (speedParticles,
// prevCameraPos, ee). EasyEffects builds its pools before any default-order start-up, so a
// component may play an effect from its own start-up step.
void RegisterEffectComponents();
