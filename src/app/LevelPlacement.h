#pragma once

#include <string>

// Places a copy of the level template at `path` (under content/) at the origin, named
// "Level", and hands its Deactivatables to the scene's ObjectsController. Throws on a
// content error, or with the level's layout fault (LevelLayoutFault).
void PlaceLevel(const std::string& path);
