// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include <QPushButton>
#include <algorithm>

#include "Announcer.h"
#include "Canvas.h"
#include "ErrorBox.h"
#include "Form1Layout.h"
#include "GraphDescription.h"
#include "PaintBox.h"
#include "Palette.h"
#include "SpinEdit.h"
#include "Unit2.h"

namespace cc::ui {

using cc::graph::FindComponents;
using cc::graph::PAdjNode;
using cc::graph::Tmindex;
using cc::graph::TPointRec;
using cc::graph::TSI;
using cc::graph::Txy;
using layout::kCentre;
using layout::kDisc;
using layout::kRightPanel;
using platform::Announcer;
using platform::Canvas;
using platform::clWhite;
using platform::RunHandler;
using platform::TColor;

TForm1* Form1 = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

TForm1::TForm1(QWidget* parent) : Form(parent) {
    CreateComponents();
    ConnectHandlers();
}

void TForm1::ConnectHandlers() {
    connect(Button1, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { RunHandler([this] { Button2Click(Button2); }); });
    PaintBox1->SetOnPaint([this](QObject* sender) { PaintBox1Paint(sender); });
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    PaintBox1->repaint();
    // The focus stays on the button, so the new graph is told aloud.
    Announcer::Of(PaintBox1).Announce(PaintBox1->accessibleDescription());
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    close();
}

void TForm1::PaintBox1Paint(QObject* /*Sender*/) {
    // A paint can come while the points field is still being typed in and
    // holds any number: kept in range, 0 cannot divide by zero and 5000
    // cannot stall the window with millions of nodes.
    const std::int32_t n =
        std::clamp(SpinEdit1->Value(), SpinEdit1->MinValue(), SpinEdit1->MaxValue());
    const std::int32_t d = SpinEdit2->Value();
    const std::int32_t step = ColourStep(n);
    TSI comp;
    Txy xy;
    Tmindex heads;
    FindComponents(n, d, comp, xy, heads);
    // What a screen reader says of the picture is the graph drawn now;
    // Qt announces the change.
    PaintBox1->setAccessibleDescription(DescribeGraph(CountGraph(comp, heads)));

    Canvas& canvas = PaintBox1->GetCanvas();
    const auto vertices = static_cast<std::size_t>(n);
    canvas.SetBrushColor(clWhite);
    canvas.SetPenColor(clWhite);
    for (std::size_t i = 0; i < vertices; ++i) {
        canvas.Ellipse(xy[i].x, xy[i].y, xy[i].x + kDisc, xy[i].y + kDisc);
    }
    for (std::size_t i = 0; i < vertices; ++i) {
        const TColor colour = ComponentColor(step, comp[i]);
        canvas.SetBrushColor(colour);
        canvas.SetPenColor(colour);
        canvas.Ellipse(xy[i].x + kRightPanel, xy[i].y, xy[i].x + kRightPanel + kDisc,
                       xy[i].y + kDisc);
    }
    for (std::size_t i = 0; i < vertices; ++i) {
        const TPointRec from = xy[i];
        const TColor colour = ComponentColor(step, comp[i]);
        for (PAdjNode node = heads[i]; node != nullptr; node = node->next) {
            const TPointRec to = xy[static_cast<std::size_t>(node->vertex)];
            canvas.SetPenColor(clWhite);
            canvas.MoveTo(from.x + kCentre, from.y + kCentre);
            canvas.LineTo(to.x + kCentre, to.y + kCentre);
            canvas.SetPenColor(colour);
            canvas.MoveTo(from.x + kRightPanel + kCentre, from.y + kCentre);
            canvas.LineTo(to.x + kRightPanel + kCentre, to.y + kCentre);
        }
    }
}

}  // namespace cc::ui
