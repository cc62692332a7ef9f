// Start-up time and peak memory of the program beside a minimal Qt Widgets
// program that shows one plain window of the same size
// (minimal_window.cpp), all on Qt's offscreen platform. The floor is the
// plain window; the same window with one label is shown beside it, for the
// part of start-up that any window with text pays (the font database).
//
// Run from a Release build directory:
//   bench/startup_bench            20 runs of each, interleaved
//   bench/startup_bench 50         50 runs of each
//   bench/startup_bench 20 PROGRAM FLOOR   other executables
//
// Neither program is changed for this: each runs with Qt's own painting log
// switched on (QT_LOGGING_RULES=qt.widgets.painting.info=true), and the
// first "Flushing" line on its standard error marks the moment its first
// painted window went to the screen. The time runs from just before fork()
// to that line; the child is then killed, and its peak resident set comes
// from wait4(). The log costs a few microseconds a line and the program
// writes some fifty lines before its first flush against the floor's
// handful, so the comparison leans slightly against the program.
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
#ifndef CC_MINIMAL_WINDOW
#error "CC_MINIMAL_WINDOW must name the minimal window's executable"
#endif

namespace {

struct Run {
    double milliseconds;
    long peakKiB;
};

constexpr const char* kFirstFlush = "qt.widgets.painting: Flushing";
constexpr auto kTimeout = std::chrono::seconds(20);

// Starts `program`, waits for its first flush, kills it. Nothing when the
// program never flushed or could not be started.
std::optional<Run> RunOnce(const char* program, const char* argument = nullptr) {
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
        execl(program, program, argument, static_cast<char*>(nullptr));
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
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): glibc puts it in a union
    return Run{*flushedAt, usage.ru_maxrss};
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

// The whole of `text` as a number, or 0 when it is not one.
int ParseRuns(const char* text) {
    int runs = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, runs);
    return error == std::errc{} && rest == end ? runs : 0;
}

struct Subject {
    const char* name;
    const char* program;
    const char* argument;
    std::vector<double> milliseconds;
    std::vector<long> peakKiB;
};

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? ParseRuns(argv[1]) : 20;
    const char* program = argc > 3 ? argv[2] : CC_PROGRAM;
    const char* floor = argc > 3 ? argv[3] : CC_MINIMAL_WINDOW;
    if (runs < 1) {
        static_cast<void>(std::fprintf(stderr, "usage: %s [runs [program floor]]\n", argv[0]));
        return 2;
    }
    std::vector<Subject> subjects = {
        {"program", program, nullptr, {}, {}},
        {"floor: plain window", floor, nullptr, {}, {}},
        {"plain window + label", floor, "text", {}, {}},
    };
    // One untimed start of each first, so all find the libraries cached.
    for (const Subject& subject : subjects) {
        if (!RunOnce(subject.program, subject.argument)) {
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (Subject& subject : subjects) {
            const std::optional<Run> run = RunOnce(subject.program, subject.argument);
            if (!run) {
                return 1;
            }
            subject.milliseconds.push_back(run->milliseconds);
            subject.peakKiB.push_back(run->peakKiB);
        }
    }
    const double floorMs = Median(subjects[1].milliseconds);
    const auto floorKiB = static_cast<double>(Median(subjects[1].peakKiB));
    std::printf("medians of %d runs each, offscreen platform; ratios to the floor\n", runs);
    std::printf("%-22s %10s %10s %7s %11s %11s %7s\n", "", "first", "range", "ratio", "peak RSS",
                "range", "ratio");
    std::printf("%-22s %10s %10s %7s %11s %11s %7s\n", "", "paint, ms", "ms", "", "KiB", "KiB", "");
    for (const Subject& subject : subjects) {
        const double ms = Median(subject.milliseconds);
        const long kib = Median(subject.peakKiB);
        const auto [fastest, slowest] =
            std::minmax_element(subject.milliseconds.begin(), subject.milliseconds.end());
        const auto [smallest, largest] =
            std::minmax_element(subject.peakKiB.begin(), subject.peakKiB.end());
        std::printf("%-22s %10.1f %4.1f-%-5.1f %7.2f %11ld %5ld-%-5ld %7.2f\n", subject.name, ms,
                    *fastest, *slowest, ms / floorMs, kib, *smallest, *largest,
                    static_cast<double>(kib) / floorKiB);
    }
    const double timeRatio = Median(subjects[0].milliseconds) / floorMs;
    const double memoryRatio = static_cast<double>(Median(subjects[0].peakKiB)) / floorKiB;
    std::printf("target, program within 1.2x the floor: time %s, memory %s\n",
                timeRatio <= 1.2 ? "met" : "not met", memoryRatio <= 1.2 ? "met" : "not met");
    return 0;
}
