// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The process's resident memory, for the soak benchmarks.
#pragma once

#ifdef __linux__
#include <unistd.h>

#include <fstream>

// The resident set size in KiB, from /proc/self/statm (its second field, in
// pages).
inline double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}
#endif
