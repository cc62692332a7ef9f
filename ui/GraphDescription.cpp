// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "GraphDescription.h"

#include <QStringList>
#include <set>
#include <utility>

namespace cc::ui {

using cc::graph::PAdjNode;
using cc::graph::Tmindex;
using cc::graph::TSI;

GraphCounts CountGraph(const TSI& comp, const Tmindex& heads) {
    GraphCounts counts;
    counts.points = static_cast<std::int64_t>(comp.size());
    // Each edge stands in both of its vertices' lists; a pair is counted
    // once, whichever list it is met in, and a vertex is never its own
    // neighbour.
    std::set<std::pair<std::int32_t, std::int32_t>> pairs;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const auto from = static_cast<std::int32_t>(i);
        for (PAdjNode node = heads[i]; node != nullptr; node = node->next) {
            if (node->vertex != from) {
                // Smaller vertex first gives both directions the same key: the edge 1-3 is (1, 3)
                // from either list, and the set keeps one.
                pairs.emplace(std::min(from, node->vertex), std::max(from, node->vertex));
            }
        }
    }
    counts.edges = static_cast<std::int64_t>(pairs.size());
    // A component's number is its smallest vertex, so its first member in
    // ascending order opens it.
    std::vector<std::size_t> slotOf(comp.size(), 0);
    // Ascending order matters: a head below v already has its slot when v looks it up. Numbers {0,
    // 0, 2, 0, 2} give slots 0, 0, 1, 0, 1, hence the groups {0, 1, 3} and {2, 4}.
    for (std::size_t v = 0; v < comp.size(); ++v) {
        const auto head = static_cast<std::size_t>(comp[v]);
        // A negative number turns into a huge size_t in the cast, so it also opens a group here
        // and never indexes slotOf.
        if (head >= v) {  // v opens its component (or the numbering is not a head's)
            slotOf[v] = counts.components.size();
            counts.components.emplace_back();
        } else {
            slotOf[v] = slotOf[head];
        }
        counts.components[slotOf[v]].push_back(static_cast<std::int32_t>(v));
    }
    return counts;
}

RussianPlural RussianPluralOf(std::int64_t count) {
    // The remainder keeps the count's sign and is small: negating it is
    // defined for every count, where negating the count is not for the
    // smallest.
    const std::int64_t remainder = count % 100;
    const std::int64_t lastTwo = remainder < 0 ? -remainder : remainder;
    const std::int64_t last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14) {
        return RussianPlural::Many;
    }
    if (last == 1) {
        return RussianPlural::One;
    }
    if (last >= 2 && last <= 4) {
        return RussianPlural::Few;
    }
    return RussianPlural::Many;
}

QString CountOf(std::int64_t count, const char* one, const char* few, const char* many) {
    const char* noun = many;
    switch (RussianPluralOf(count)) {
        case RussianPlural::One:
            noun = one;
            break;
        case RussianPlural::Few:
            noun = few;
            break;
        case RussianPlural::Many:
            break;
    }
    return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

QString DescribeGraph(const GraphCounts& counts) {
    QStringList groups;
    for (const std::vector<std::int32_t>& component : counts.components) {
        QStringList vertices;
        for (const std::int32_t v : component) {
            vertices.append(QString::number(v));
        }
        groups.append(QLatin1Char('{') + vertices.join(QStringLiteral(", ")) + QLatin1Char('}'));
    }
    const auto components = static_cast<std::int64_t>(counts.components.size());
    QString text = CountOf(counts.points, "точка", "точки", "точек") + QStringLiteral(", ") +
                   CountOf(counts.edges, "ребро", "ребра", "рёбер") + QStringLiteral(", ") +
                   CountOf(components, "компонента", "компоненты", "компонент");
    // Without vertices the text stops after the three zero counts, with no colon.
    if (!groups.isEmpty()) {
        text += QStringLiteral(": ") + groups.join(QStringLiteral(", "));
    }
    return text;
}

}  // namespace cc::ui
