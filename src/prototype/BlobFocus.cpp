/*
 * Copies the world position of the blob's centre body to this object each frame, and throws an
 * error naming the object when no generator is set.
 */
#include "prototype/BlobFocus.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "prototype/BlobGenerator.h"

void BlobFocus::OnFrame() {
  const BlobGenerator* generator = blob.get();
  if (!generator)
    throw std::runtime_error("missing BlobGenerator for BlobFocus on \"" + gameObject().name() +
                             "\"");
  // Not built yet (or cleared): stay where it is.
  if (const platform::GameObject* centre = generator->center.get())
    transform().SetPosition(centre->transform().position());
}
