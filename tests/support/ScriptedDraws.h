// A DrawSource that plays back a fixed list of values, for tests that need
// known points. It counts its calls so a test can check how a build drew,
// and it throws rather than invent a value once its script runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DrawSource.h"

// Thrown by ScriptedDraws::Draw past the end of the script: a build that
// draws more than it should fails instead of quietly reading garbage.
class ScriptExhausted : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

class ScriptedDraws final : public DrawSource {
  public:
    explicit ScriptedDraws(std::vector<std::int32_t> script) : script_(std::move(script)) {}

    // Points given as {x, y} pairs, drawn x first.
    static ScriptedDraws FromPoints(
        const std::vector<std::pair<std::int32_t, std::int32_t>>& points) {
        std::vector<std::int32_t> script;
        script.reserve(points.size() * 2);
        for (const auto& [x, y] : points) {
            script.push_back(x);
            script.push_back(y);
        }
        return ScriptedDraws(std::move(script));
    }

    ScriptedDraws(ScriptedDraws&& other) noexcept
        : script_(std::move(other.script_)),
          next_(other.next_),
          reseeds_(other.reseeds_),
          drawsAtLastReseed_(other.drawsAtLastReseed_) {}
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(ScriptedDraws&&) = delete;
    ~ScriptedDraws() override = default;

    void Reseed() override {
        ++reseeds_;
        drawsAtLastReseed_ = next_;
    }

    std::int32_t Draw() override {
        if (next_ == script_.size()) {
            throw ScriptExhausted("ScriptedDraws: drawn past the end of its script of " +
                                  std::to_string(script_.size()) + " values");
        }
        return script_[next_++];
    }

    [[nodiscard]] const std::vector<std::int32_t>& script() const { return script_; }
    [[nodiscard]] std::size_t drawCount() const { return next_; }
    [[nodiscard]] std::size_t reseedCount() const { return reseeds_; }
    // How many values had been drawn when Reseed was last called.
    [[nodiscard]] std::size_t drawsAtLastReseed() const { return drawsAtLastReseed_; }

  private:
    std::vector<std::int32_t> script_;
    std::size_t next_ = 0;
    std::size_t reseeds_ = 0;
    std::size_t drawsAtLastReseed_ = 0;
};
