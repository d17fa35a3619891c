#pragma once

// Registers "StatsController" (carsSpawned, carsDestroyed, money) with content.
void RegisterFlowStats();
