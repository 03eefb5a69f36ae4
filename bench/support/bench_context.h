// The context of a benchmark: quiet front-end services (a scripted message box, no status line,
// busy cursor or progress window), a fixed clock unless the benchmark asks for the system's, a
// random source, the settings' read defaults, a lookup without languages and nobody logged in.
// The benchmark gives the context its folders.
#pragma once

#include "setup/headless_context.h"
#include "shell/seams.h"

namespace quillo::bench {

template <class ClockKind = FixedClock>
using BenchContext = HeadlessContext<ScriptedMessageBox, ClockKind>;

}  // namespace quillo::bench
