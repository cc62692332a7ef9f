// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A Canvas that draws nothing and keeps every call with its arguments, so a
// test can compare a whole paint with the sequence it should make.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <vector>

#include "Canvas.h"
#include "Color.h"

namespace cc::test {

using namespace cc::platform;

// One flat record serves all kinds, so a paint is a plain vector that compares with ==.
struct Call {
    enum class Kind { Brush, Pen, Ellipse, MoveTo, LineTo };
    Kind kind;
    // Brush and Pen: the colour in a; Ellipse: left, top, right, bottom;
    // MoveTo and LineTo: x, y.
    long long a = 0;
    long long b = 0;
    long long c = 0;
    long long d = 0;

    // Compares the kind and all four numbers. Those a kind does not use keep their zero, so they
    // never make two equal calls differ.
    friend bool operator==(const Call&, const Call&) = default;

    static Call Brush(TColor color) { return {Kind::Brush, color}; }
    static Call Pen(TColor color) { return {Kind::Pen, color}; }
    static Call Ellipse(int left, int top, int right, int bottom) {
        return {Kind::Ellipse, left, top, right, bottom};
    }
    static Call MoveTo(int x, int y) { return {Kind::MoveTo, x, y}; }
    static Call LineTo(int x, int y) { return {Kind::LineTo, x, y}; }
};

// GoogleTest prints a value through this operator when a comparison fails, so a mismatch reads as
// Ellipse(1, 2, 3, 4) instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Call& call) {
    // The return type is spelled out because a deduced one would be a stream by value, which
    // cannot be copied. int{} makes a channel print as a number even if its type is a character
    // type.
    const auto colour = [&out](long long value) -> std::ostream& {
        const auto c = static_cast<TColor>(value);
        return out << "(r " << int{RedOf(c)} << ", g " << int{GreenOf(c)} << ", b "
                   << int{BlueOf(c)} << ')';
    };
    // There is no default case, so that compilers can warn when a new Kind is not handled here.
    switch (call.kind) {
        case Call::Kind::Brush:
            out << "Brush";
            return colour(call.a);
        case Call::Kind::Pen:
            out << "Pen";
            return colour(call.a);
        case Call::Kind::Ellipse:
            return out << "Ellipse(" << call.a << ", " << call.b << ", " << call.c << ", " << call.d
                       << ')';
        case Call::Kind::MoveTo:
            return out << "MoveTo(" << call.a << ", " << call.b << ')';
        case Call::Kind::LineTo:
            return out << "LineTo(" << call.a << ", " << call.b << ')';
    }
    return out;
}

// Calls are appended in the order they arrive and never cleared, so a second paint on the same
// canvas follows the first in the list.
class RecordingCanvas final : public Canvas {
  public:
    void SetBrushColor(TColor color) override { calls_.push_back(Call::Brush(color)); }
    void SetPenColor(TColor color) override { calls_.push_back(Call::Pen(color)); }
    void Ellipse(int left, int top, int right, int bottom) override {
        calls_.push_back(Call::Ellipse(left, top, right, bottom));
    }
    void MoveTo(int x, int y) override { calls_.push_back(Call::MoveTo(x, y)); }
    void LineTo(int x, int y) override { calls_.push_back(Call::LineTo(x, y)); }

    // Refers to the live list: further drawing grows it and may invalidate iterators into it.
    [[nodiscard]] const std::vector<Call>& Calls() const { return calls_; }
    [[nodiscard]] std::size_t Count(Call::Kind kind) const {
        return static_cast<std::size_t>(std::count_if(
            calls_.begin(), calls_.end(), [kind](const Call& call) { return call.kind == kind; }));
    }

  private:
    std::vector<Call> calls_;
};

// Replays calls on another canvas: the expected sequence drawn for real.
inline void Replay(const std::vector<Call>& calls, Canvas& canvas) {
    // Order matters, as colours and the pen's position carry over from one call to those after it.
    // The calls must not be the target canvas's own recording, which would grow while this loop
    // reads it.
    for (const Call& call : calls) {
        // Coordinates were recorded from int, so the cast back loses nothing; a Call filled in by
        // hand must keep to the range of int.
        const auto i = [](long long v) { return static_cast<int>(v); };
        switch (call.kind) {
            case Call::Kind::Brush:
                canvas.SetBrushColor(static_cast<TColor>(call.a));
                break;
            case Call::Kind::Pen:
                canvas.SetPenColor(static_cast<TColor>(call.a));
                break;
            case Call::Kind::Ellipse:
                canvas.Ellipse(i(call.a), i(call.b), i(call.c), i(call.d));
                break;
            case Call::Kind::MoveTo:
                canvas.MoveTo(i(call.a), i(call.b));
                break;
            case Call::Kind::LineTo:
                canvas.LineTo(i(call.a), i(call.b));
                break;
        }
    }
}

}  // namespace cc::test
