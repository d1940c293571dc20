#pragma once
// Milestones of the program's start, printed to stderr with the time since
// the process began and the resident memory (now and peak) when
// ORCHARDPOP_STARTUP_TRACE is set, to find what a slow start spends its time
// and memory on. Silent and nearly free otherwise.

namespace desktop {

void traceStartup(const char* milestone);

}  // namespace desktop
