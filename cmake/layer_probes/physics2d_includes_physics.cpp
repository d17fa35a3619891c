// Must not compile: the 2D physics stands beside the 3D one and does not build on it.
#include "platform/physics/PhysicsWorld.h"
