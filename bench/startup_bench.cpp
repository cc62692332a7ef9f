// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Start-up time and peak memory of the program beside the same window built
// from stock Qt widgets (stock_window.cpp: same layout, fonts and backdrop),
// both on Qt's offscreen platform and pinned to one core, so that neither
// gains from Qt's threads running beside it and the figures hold from one
// machine load to another.
//
// Run from a Release build directory:
//   bench/startup_bench              3 rounds of 40 runs of each
//   bench/startup_bench 40 5         5 rounds of 40
//   bench/startup_bench 40 3 CPU     pinned to that core (default, or "any":
//                                    the last core this process may run on)
//   bench/startup_bench 40 3 any PROGRAM [STOCK]   other executables
// Within a round the two start in turn, each first every other time, and
// each round gives the medians and their ratio: one ratio per round shows
// how far the figure moves between rounds. The CPU time (user and system,
// from wait4(), to the kill just after the flush) is steadier on a busy
// machine, as it leaves out the time spent waiting for a core that other
// work holds.
//
// Neither program is changed for this: each runs with Qt's own painting log
// switched on (QT_LOGGING_RULES=qt.widgets.painting.info=true), and the
// first "Flushing" line on its standard error marks the moment its first
// painted window went to the screen. The time runs from just before fork()
// to that line; the child is then killed, and its peak resident set comes
// from wait4(). Both write a like number of log lines before their flush.
#include <sched.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifndef CC_PROGRAM
#error "CC_PROGRAM must name the program's executable"
#endif
#ifndef CC_STOCK_WINDOW
#error "CC_STOCK_WINDOW must name the stock window's executable"
#endif

namespace {

struct Run {
    double milliseconds;
    double cpuMilliseconds;
    long peakKiB;
};

constexpr const char* kFirstFlush = "qt.widgets.painting: Flushing";
constexpr auto kTimeout = std::chrono::seconds(20);

// Starts `program`, waits for its first flush, kills it. Nothing when the
// program never flushed or could not be started.
std::optional<Run> RunOnce(const char* program) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        std::perror("pipe");
        return std::nullopt;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return std::nullopt;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // NOLINTBEGIN(concurrency-mt-unsafe): a forked child has one thread
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_LOGGING_RULES", "qt.widgets.painting.info=true", 1);
        // NOLINTEND(concurrency-mt-unsafe)
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);

    std::optional<double> flushedAt;
    std::string seen;
    std::array<char, 4096> buffer{};
    while (!flushedAt) {
        const ssize_t got = read(pipeEnds[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;  // the child ended without a flush
        }
        seen.append(buffer.data(), static_cast<std::size_t>(got));
        if (seen.find(kFirstFlush) != std::string::npos) {
            const auto now = std::chrono::steady_clock::now();
            flushedAt = std::chrono::duration<double, std::milli>(now - start).count();
        } else if (std::chrono::steady_clock::now() - start > kTimeout) {
            break;
        }
        // Keep only a tail long enough to hold a marker split across reads.
        if (seen.size() > 8192) {
            seen.erase(0, seen.size() - 256);
        }
    }
    kill(child, SIGKILL);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return std::nullopt;
    }
    if (!flushedAt) {
        static_cast<void>(
            std::fprintf(stderr, "%s: no first flush seen (status %d)\n", program, status));
        return std::nullopt;
    }
    const auto cpu = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    const double cpuMilliseconds = cpu(usage.ru_utime) + cpu(usage.ru_stime);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): glibc puts it in a union
    return Run{*flushedAt, cpuMilliseconds, usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return values[middle];
    }
    return (values[middle - 1] + values[middle]) / 2;
}

// The whole of `text` as a number, or -1 when it is not one.
int ParseNumber(const char* text) {
    int number = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, number);
    return error == std::errc{} && rest == end ? number : -1;
}

// Pins this process, and so every child it starts, to `cpu`; -1 picks the
// last core it may run on now. The core pinned to, or -1 on failure.
int PinToOneCore(int cpu) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        std::perror("sched_getaffinity");
        return -1;
    }
    if (cpu < 0) {
        for (int i = CPU_SETSIZE - 1; i >= 0 && cpu < 0; --i) {
            if (CPU_ISSET(i, &allowed)) {
                cpu = i;
            }
        }
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof(one), &one) != 0) {
        std::perror("sched_setaffinity");
        return -1;
    }
    return cpu;
}

struct Subject {
    const char* name;
    const char* program;
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    std::vector<long> peakKiB;
};

struct Range {
    double low;
    double high;
};

template <typename T>
Range RangeOf(const std::vector<T>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {static_cast<double>(*low), static_cast<double>(*high)};
}

// One round: `runs` starts of each, in turn, the first alternating.
bool RunRound(std::array<Subject, 2>& subjects, int runs) {
    for (Subject& subject : subjects) {
        subject.milliseconds.clear();
        subject.cpuMilliseconds.clear();
        subject.peakKiB.clear();
    }
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            Subject& subject = subjects.at((k + static_cast<std::size_t>(i)) % subjects.size());
            const std::optional<Run> run = RunOnce(subject.program);
            if (!run) {
                return false;
            }
            subject.milliseconds.push_back(run->milliseconds);
            subject.cpuMilliseconds.push_back(run->cpuMilliseconds);
            subject.peakKiB.push_back(run->peakKiB);
        }
    }
    return true;
}

void PrintRound(int round, const std::array<Subject, 2>& subjects) {
    const double stockMs = Median(subjects[1].milliseconds);
    const double stockCpuMs = Median(subjects[1].cpuMilliseconds);
    const auto stockKiB = static_cast<double>(Median(subjects[1].peakKiB));
    for (const Subject& subject : subjects) {
        const double ms = Median(subject.milliseconds);
        const double cpuMs = Median(subject.cpuMilliseconds);
        const auto kib = static_cast<double>(Median(subject.peakKiB));
        const Range time = RangeOf(subject.milliseconds);
        std::printf("%5d  %-14s %9.2f %5.1f-%-5.1f %6.3f %8.2f %6.3f %9.0f %6.3f\n", round,
                    subject.name, ms, time.low, time.high, ms / stockMs, cpuMs, cpuMs / stockCpuMs,
                    kib, kib / stockKiB);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? ParseNumber(argv[1]) : 40;
    const int rounds = argc > 2 ? ParseNumber(argv[2]) : 3;
    const bool anyCpu = argc <= 3 || std::strcmp(argv[3], "any") == 0;
    const int requestedCpu = anyCpu ? -1 : ParseNumber(argv[3]);
    if (runs < 1 || rounds < 1 || (!anyCpu && requestedCpu < 0) || argc > 6) {
        static_cast<void>(std::fprintf(
            stderr, "usage: %s [runs [rounds [cpu|any [program [stock]]]]]\n", argv[0]));
        return 2;
    }
    const int cpu = PinToOneCore(requestedCpu);
    if (cpu < 0) {
        return 1;
    }
    std::array<Subject, 2> subjects = {{
        {"program", argc > 4 ? argv[4] : CC_PROGRAM, {}, {}, {}},
        {"stock window", argc > 5 ? argv[5] : CC_STOCK_WINDOW, {}, {}, {}},
    }};
    // One untimed start of each first, so both find the libraries cached.
    for (const Subject& subject : subjects) {
        if (!RunOnce(subject.program)) {
            return 1;
        }
    }
    std::printf(
        "offscreen platform, pinned to core %d; medians of %d runs of each a round;\n"
        "ratios to the stock window\n",
        cpu, runs);
    std::printf("%5s  %-14s %9s %11s %6s %8s %6s %9s %6s\n", "round", "", "first", "range", "ratio",
                "CPU", "ratio", "peak RSS", "ratio");
    std::printf("%5s  %-14s %9s %11s %6s %8s %6s %9s %6s\n", "", "", "paint, ms", "ms", "", "ms",
                "", "KiB", "");
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    for (int round = 1; round <= rounds; ++round) {
        if (!RunRound(subjects, runs)) {
            return 1;
        }
        PrintRound(round, subjects);
        ratios.push_back(Median(subjects[0].milliseconds) / Median(subjects[1].milliseconds));
        cpuRatios.push_back(Median(subjects[0].cpuMilliseconds) /
                            Median(subjects[1].cpuMilliseconds));
    }
    const Range ratio = RangeOf(ratios);
    const Range cpuRatio = RangeOf(cpuRatios);
    std::printf("over %d rounds, time ratio %.3f to %.3f, CPU time ratio %.3f to %.3f\n", rounds,
                ratio.low, ratio.high, cpuRatio.low, cpuRatio.high);
    std::printf("target, every round's time within 1.05x: %s\n",
                ratio.high <= 1.05 ? "met" : "not met");
    return 0;
}
