// Must not compile: core sits below the content reader.
#include "platform/content/SceneFile.h"
