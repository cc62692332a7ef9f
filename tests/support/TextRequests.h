// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A reader's requests for a text, each under a watchdog: a request that
// never returns (a search that loops) ends the test with the request named,
// where it would otherwise hang the whole run. The limit only tells a loop
// from an answer: any answer comes back in well under a second.
#pragma once

#include <QAccessible>
#include <QString>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class RequestWatchdog {
  public:
    static constexpr std::chrono::seconds kLoop{60};

    RequestWatchdog() : thread_([this] { Watch(); }) {}
    RequestWatchdog(const RequestWatchdog&) = delete;
    RequestWatchdog& operator=(const RequestWatchdog&) = delete;
    ~RequestWatchdog() {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // Runs `request`; ends the process with `what` said if it never returns.
    template <typename Request>
    auto Guard(const QString& what, Request&& request) {
        {
            const std::lock_guard lock(mutex_);
            what_ = what.toStdString();
            ++started_;
        }
        changed_.notify_all();
        auto answer = std::forward<Request>(request)();
        {
            const std::lock_guard lock(mutex_);
            ++finished_;
        }
        changed_.notify_all();
        return answer;
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!ending_) {
            if (started_ == finished_) {
                changed_.wait(lock);
                continue;
            }
            const auto running = started_;
            if (!changed_.wait_for(lock, kLoop, [&] { return ending_ || finished_ == running; })) {
                (void)std::fprintf(stderr, "FAIL!  : %s never returned (%lld s): it loops\n",
                                   what_.c_str(), static_cast<long long>(kLoop.count()));
                (void)std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string what_;
    unsigned long long started_ = 0;
    unsigned long long finished_ = 0;
    bool ending_ = false;
    std::thread thread_;
};

// One answer to textBeforeOffset, textAtOffset or textAfterOffset.
struct TextAnswer {
    QString text;
    int start = 0;
    int end = 0;
    friend bool operator==(const TextAnswer&, const TextAnswer&) = default;
};

enum class Ask { Before, At, After };

inline const char* AskName(Ask ask) {
    switch (ask) {
        case Ask::Before:
            return "textBeforeOffset";
        case Ask::At:
            return "textAtOffset";
        case Ask::After:
            return "textAfterOffset";
    }
    return "?";
}

inline const char* BoundaryName(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
        case QAccessible::CharBoundary:
            return "character";
        case QAccessible::WordBoundary:
            return "word";
        case QAccessible::SentenceBoundary:
            return "sentence";
        case QAccessible::ParagraphBoundary:
            return "paragraph";
        case QAccessible::LineBoundary:
            return "line";
        case QAccessible::NoBoundary:
            return "no boundary";
    }
    return "?";
}

constexpr std::array kBoundaries = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                    QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                    QAccessible::LineBoundary,     QAccessible::NoBoundary};
constexpr std::array kAsks = {Ask::Before, Ask::At, Ask::After};

// The text in a failure's message: a long one by its length and ends.
inline QString Shown(const QString& text) {
    if (text.size() <= 24) {
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return QStringLiteral("\"%1...%2\" (%3 characters)")
        .arg(text.left(8), text.right(8))
        .arg(text.size());
}

// Asks `text` as a reader does, under the watchdog; `who` names the
// interface in a failure's message.
inline TextAnswer AskText(RequestWatchdog& dog, QAccessibleTextInterface& text, const QString& who,
                          Ask ask, QAccessible::TextBoundaryType boundary, int offset) {
    const QString what =
        QStringLiteral("%1: %2(%3, %4) on %5")
            .arg(who, QLatin1String(AskName(ask)))
            .arg(offset)
            .arg(QLatin1String(BoundaryName(boundary)), Shown(text.text(0, text.characterCount())));
    return dog.Guard(what, [&] {
        TextAnswer answer;
        switch (ask) {
            case Ask::Before:
                answer.text = text.textBeforeOffset(offset, boundary, &answer.start, &answer.end);
                break;
            case Ask::At:
                answer.text = text.textAtOffset(offset, boundary, &answer.start, &answer.end);
                break;
            case Ask::After:
                answer.text = text.textAfterOffset(offset, boundary, &answer.start, &answer.end);
                break;
        }
        return answer;
    });
}
