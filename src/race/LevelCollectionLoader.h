#pragma once

// Makes Asset<LevelCollection> loadable, so a component field of that type reads from a
// path. A collection file lists the level templates in play order:
//   {"levels": ["levels/first_gate.json", "levels/both_ways.json"]}
// Every template is loaded with the collection, so a missing or broken one is reported when
// the collection is read (naming the collection, the entry and the template), not when the
// game reaches that level. An empty list loads; the game refuses to start on it.
void RegisterLevelCollectionLoader();
