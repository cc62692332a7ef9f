// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The graph in words. The input gives a count for the plural, whose form
// must follow the count's last two decimal digits for every 64-bit count,
// and a graph (up to 40 points, edges as pairs), whose description must
// read back as its counts and its components: each the vertices that reach
// one another, in ascending order, the components by their smallest vertex.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "GraphDescription.h"
#include "Unit2.h"

namespace {

using cc::fuzz::Choices;
using cc::graph::Tmindex;
using cc::graph::TSI;
using namespace cc::ui;

// The form from the count's decimal text: what a reader of Russian goes by.
RussianPlural FormOf(std::int64_t count) {
    const std::string digits = std::to_string(count);
    const int last = digits.back() - '0';
    const int tens =
        digits.size() > 1 && digits[digits.size() - 2] != '-' ? digits[digits.size() - 2] - '0' : 0;
    if (tens == 1) {
        return RussianPlural::Many;
    }
    if (last == 1) {
        return RussianPlural::One;
    }
    return last >= 2 && last <= 4 ? RussianPlural::Few : RussianPlural::Many;
}

void CheckPlural(std::int64_t count) {
    const RussianPlural form = FormOf(count);
    FUZZ_CHECK(RussianPluralOf(count) == form);
    const char* noun = form == RussianPlural::One ? "a" : form == RussianPlural::Few ? "b" : "c";
    FUZZ_CHECK(CountOf(count, "a", "b", "c") ==
               QString::number(count) + QLatin1Char(' ') + QLatin1StringView(noun));
}

std::size_t Find(std::vector<std::size_t>& parent, std::size_t v) {
    while (parent[v] != v) {
        v = parent[v] = parent[parent[v]];
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    CheckPlural(choices.Int64());

    const std::uint32_t n = choices.Below(41);
    std::set<std::pair<std::int32_t, std::int32_t>> edges;
    std::vector<std::vector<std::int32_t>> lists(n);
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    for (std::uint32_t tries = n == 0 ? 0 : choices.Below(80); tries > 0; --tries) {
        const auto a = static_cast<std::int32_t>(choices.Below(n));
        const auto b = static_cast<std::int32_t>(choices.Below(n));
        if (a == b || !edges.emplace(std::min(a, b), std::max(a, b)).second) {
            continue;
        }
        lists[static_cast<std::size_t>(a)].push_back(b);  // both ends, as the engine lists them
        lists[static_cast<std::size_t>(b)].push_back(a);
        parent[Find(parent, static_cast<std::size_t>(a))] =
            Find(parent, static_cast<std::size_t>(b));
    }
    Tmindex heads(n);
    TSI comp(n);
    std::vector<std::int32_t> smallest(n, -1);
    for (std::size_t v = 0; v < n; ++v) {
        for (const std::int32_t w : lists[v]) {
            heads.PushFront(v, w);
        }
        std::int32_t& first = smallest[Find(parent, v)];
        if (first < 0) {
            first = static_cast<std::int32_t>(v);
        }
        comp[v] = first;
    }

    const GraphCounts counts = CountGraph(comp, heads);
    FUZZ_CHECK(counts.points == n);
    FUZZ_CHECK(counts.edges == static_cast<std::int64_t>(edges.size()));
    const QString words = DescribeGraph(counts);

    // "5 точек, 3 ребра, 2 компоненты: {0, 1, 3}, {2, 4}", read back.
    static const QRegularExpression sentence(QStringLiteral(
        R"(^(\d+) (точка|точки|точек), (\d+) (ребро|ребра|рёбер), (\d+) )"
        R"((компонента|компоненты|компонент)(?:: (\{\d+(?:, \d+)*\}(?:, \{\d+(?:, \d+)*\})*))?$)"));
    const QRegularExpressionMatch match = sentence.match(words);
    FUZZ_CHECK(match.hasMatch());
    FUZZ_CHECK(match.captured(1).toLongLong() == n);
    FUZZ_CHECK(match.captured(3).toLongLong() == static_cast<std::int64_t>(edges.size()));
    std::vector<std::vector<std::int32_t>> groups;
    for (const QString& group :
         match.captured(7).split(QStringLiteral("}, {"), Qt::SkipEmptyParts)) {
        groups.emplace_back();
        QString inner = group;
        inner.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        for (const QString& vertex : inner.split(QStringLiteral(", "))) {
            groups.back().push_back(vertex.toInt());
        }
    }
    FUZZ_CHECK(match.captured(5).toLongLong() == static_cast<std::int64_t>(groups.size()));
    std::vector<std::vector<std::int32_t>> expected;
    for (std::size_t v = 0; v < n; ++v) {
        if (comp[v] == static_cast<std::int32_t>(v)) {
            expected.emplace_back();
        }
    }
    std::vector<std::size_t> slot(n);
    std::size_t opened = 0;
    for (std::size_t v = 0; v < n; ++v) {
        slot[v] = comp[v] == static_cast<std::int32_t>(v) ? opened++
                                                          : slot[static_cast<std::size_t>(comp[v])];
        expected[slot[v]].push_back(static_cast<std::int32_t>(v));
    }
    FUZZ_CHECK(groups == expected);
    return 0;
}
