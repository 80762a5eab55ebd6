#pragma once

namespace flx {

// The processor cores this process may run on: those of its affinity mask (a process started under
// taskset or in a container with a CPU limit sees fewer than the machine has), at least one.
class Cpus {
public:
    static int usable();
};

} // namespace flx
