#pragma once
// What the process costs, for --bench: time since the program started and memory in use.

namespace app {

/// Wall seconds since the program started (taken while it loads, before main()).
double secondsSinceStart();
/// Resident memory of the process (VmRSS in /proc/self/status), KiB; 0 when unknown.
long long residentKb();

}  // namespace app
