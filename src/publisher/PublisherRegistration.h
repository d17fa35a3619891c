#pragma once

// Registers the publisher hub ("PubSDK": appsFlyerDevKey, appsFlyerAppID, appLovinSdkKey)
// and the two adapters ("VantorAdapter", "QuorixAdapter") with content. The hub runs before
// the adapters, and both before the game's own components.
void RegisterPublisherComponents();
