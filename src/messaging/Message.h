#pragma once

namespace Tolvane {

// Base of every message record. Records are plain data: the poster fills the fields and
// posts at once; receivers read them during delivery and keep nothing.
struct Message {};

}  // namespace Tolvane
