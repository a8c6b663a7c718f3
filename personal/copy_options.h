#pragma once
// The copy options live with the engine (the view settings keep them, the copy
// formats by them); the personal code names them as its own.
#include "engine/copy_options.h"

namespace personal {
using engine::TCopyOptions;
using engine::TCopyReference;
}  // namespace personal
