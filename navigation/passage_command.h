#pragma once
// The passage command lives with the engine (every layer reads and writes it); the
// navigation code names it as its own.
#include "engine/passage_command.h"

namespace navigation {
using engine::TPassageCommand;
}  // namespace navigation
