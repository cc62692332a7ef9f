// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The draw sources of the tests and benchmarks: known points for a build
// (ScriptedDraws), the program's own draws kept as they pass
// (RecordingDraws), and memory that runs out as a build starts
// (ExhaustedDraws). All of them count alike how they were drawn from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DrawSource.h"

namespace cc::test {

// What every source here tells of how it was drawn from. A build starts
// with Reseed, then draws. Each source's Reseed and Draw count themselves,
// so that a draw costs one call, as the engine's own source does.
class CountedDraws : public graph::DrawSource {
  public:
    // Calls of Reseed, so builds begun.
    [[nodiscard]] std::size_t Builds() const { return builds_; }
    // Values drawn in all.
    [[nodiscard]] std::size_t DrawCount() const { return draws_; }
    // How many values had been drawn when Reseed was last called.
    [[nodiscard]] std::size_t DrawsAtLastReseed() const { return drawsAtLastReseed_; }
    // Values drawn since Reseed was last called.
    [[nodiscard]] std::size_t DrawsInLastBuild() const { return draws_ - drawsAtLastReseed_; }

  protected:
    // A build has begun: Reseed was called, and did not throw.
    void CountBuild() {
        ++builds_;
        drawsAtLastReseed_ = draws_;
    }
    // A value was handed out.
    void CountDraw() { ++draws_; }

  private:
    std::size_t builds_ = 0;
    std::size_t draws_ = 0;
    std::size_t drawsAtLastReseed_ = 0;
};

// Thrown by ScriptedDraws past the end of its script: a build that draws
// more than it should fails instead of quietly reading garbage.
class ScriptExhausted : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// Plays back a fixed list of values: once (Playback::Once), from its start
// again in every build (EachBuild: Qt may paint a widget more than once
// per grab, and every paint must show the same graph), or from its start
// in every build and round again past its end (Cycling, for benchmarks
// that build as many points as asked).
class ScriptedDraws final : public CountedDraws {
  public:
    enum class Playback { Once, EachBuild, Cycling };

    explicit ScriptedDraws(std::vector<std::int32_t> script, Playback playback = Playback::Once)
        : script_(std::move(script)), playback_(playback) {}

    // Points given as {x, y} pairs, drawn x first.
    static ScriptedDraws FromPoints(
        const std::vector<std::pair<std::int32_t, std::int32_t>>& points,
        Playback playback = Playback::Once) {
        std::vector<std::int32_t> script;
        script.reserve(points.size() * 2);
        for (const auto& [x, y] : points) {
            script.push_back(x);
            script.push_back(y);
        }
        return ScriptedDraws(std::move(script), playback);
    }

    [[nodiscard]] const std::vector<std::int32_t>& Script() const { return script_; }

    void Reseed() override {
        if (playback_ != Playback::Once) {
            next_ = 0;
        }
        CountBuild();
    }

    std::int32_t Draw() override {
        if (next_ == script_.size()) {
            if (playback_ != Playback::Cycling || script_.empty()) {
                Exhausted();
            }
            next_ = 0;
        }
        CountDraw();
        return script_[next_++];
    }

  private:
    // Out of line, so that the common path of Draw stays short.
    [[noreturn]] void Exhausted() const {
        throw ScriptExhausted("ScriptedDraws: drawn past the end of its script of " +
                              std::to_string(script_.size()) + " values");
    }

    std::vector<std::int32_t> script_;
    Playback playback_;
    std::size_t next_ = 0;  // the next value's place in the script
};

// Passes draws through from another source and keeps them, one list per
// build.
class RecordingDraws final : public CountedDraws {
  public:
    explicit RecordingDraws(graph::DrawSource& inner) : inner_(inner) {}

    // The values of every build so far, one list per build; values drawn
    // before the first Reseed make a list of their own.
    [[nodiscard]] const std::vector<std::vector<std::int32_t>>& Recorded() const {
        return recorded_;
    }

    void Reseed() override {
        inner_.Reseed();
        recorded_.emplace_back();
        CountBuild();
    }

    std::int32_t Draw() override {
        const std::int32_t value = inner_.Draw();
        if (recorded_.empty()) {
            recorded_.emplace_back();
        }
        recorded_.back().push_back(value);
        CountDraw();
        return value;
    }

  private:
    graph::DrawSource& inner_;
    std::vector<std::vector<std::int32_t>> recorded_;
};

// Memory runs out as soon as a build starts.
class ExhaustedDraws final : public CountedDraws {
  public:
    void Reseed() override { throw std::bad_alloc(); }
    std::int32_t Draw() override { return 0; }
};

}  // namespace cc::test
