#pragma once

// Makes the mesh warp loadable from content (type "WarpPointDeform").
void RegisterPrototypeWarpComponents();
