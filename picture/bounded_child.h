#pragma once
// Untrusted pictures are decoded in a short-lived child process, bounded in
// memory (RLIMIT_AS) and time (the parent kills it), which hands back only
// the black-and-white bitmap. A decoder that runs away, hangs on a pipe an
// SVG names, or crashes takes only the child with it.
#include "picture/picture.h"

#include <QString>

#include <functional>

namespace lunaqir {

// Runs `decode` in a child and waits for it within `bounds`: its picture, or
// its refusal as it gave it. `name` is how the runner's own refusals speak
// of the picture (past a bound, a crash, no process to start).
Picture InBoundedChild(const QString& name, const ReadBounds& bounds, const std::function<Picture()>& decode);
// The same, the bitmap left packed as it came.
Result<PackedPicture> InBoundedChildPacked(const QString& name, const ReadBounds& bounds,
                                           const std::function<Picture()>& decode);

} // namespace lunaqir
