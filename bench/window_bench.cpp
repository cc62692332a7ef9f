// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The cost of one paint of the window as "OK" gives it, beside a bare
// QPainter drawing of the same picture, the parts a paint is made of, and
// how resident memory behaves over many paints.
//
// Run (Release build): bench/window_bench [--benchmark_filter=...]
// The benchmarks always use Qt's offscreen platform.
#include <benchmark/benchmark.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Chart.h"
#include "Form1Layout.h"
#include "PaintBox.h"
#include "PainterCanvas.h"
#include "Palette.h"
#include "RandomBuilds.h"
#include "ResidentMemory.h"
#include "SpinEdit.h"
#include "TestDraws.h"
#include "Unit1.h"
#include "Unit2.h"

using namespace cc::platform;
using namespace cc::ui;

namespace {

constexpr int kPoints = 20;
using namespace cc::ui::layout;
constexpr QSize kChartSize = kChart.size();
// The paint box's place in the window, band included.
constexpr QPoint kPaintBoxInWindow =
    QPoint(kBorderWidth, kBorderWidth) + kChart.topLeft() + kPaintBox.topLeft();

using cc::graph::FindComponents;
using cc::graph::PAdjNode;
using cc::graph::ScopedDrawSource;
using cc::graph::Tmindex;
using cc::graph::TSI;
using cc::graph::Txy;
using cc::test::ScriptedDraws;

// The same 20 points for every paint and every benchmark, so ours and the
// bare drawing draw one picture.
constexpr std::uint32_t kPointsSeed = 20240601U;

std::vector<QPoint> FixedPoints() {
    const std::vector<std::int32_t> script = cc::test::RandomScript(kPointsSeed, kPoints);
    std::vector<QPoint> points;
    for (std::size_t i = 0; i + 1 < script.size(); i += 2) {
        points.emplace_back(script[i], script[i + 1]);
    }
    return points;
}

// Hands every build the fixed points.
ScriptedDraws FixedDraws() {
    return ScriptedDraws(cc::test::RandomScript(kPointsSeed, kPoints),
                         ScriptedDraws::Playback::Cycling);
}

// The picture one paint draws, worked out once: discs, their colours, and
// the lines in the order the paint draws them (lines of no length left
// out, as they leave no mark).
struct Scene {
    std::vector<QPoint> points;
    std::vector<QColor> colours;
    std::vector<std::pair<int, int>> lines;
    int lineToCalls = 0;
};

Scene MakeScene(int d) {
    Scene scene;
    scene.points = FixedPoints();
    ScriptedDraws draws = FixedDraws();
    const ScopedDrawSource scope(draws);
    TSI comp;
    Txy xy;
    Tmindex heads;
    FindComponents(kPoints, d, comp, xy, heads);
    const std::int32_t step = ColourStep(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        scene.colours.push_back(ToQColor(ComponentColor(step, comp[static_cast<std::size_t>(i)])));
        for (PAdjNode node = heads[static_cast<std::size_t>(i)]; node != nullptr;
             node = node->next) {
            scene.lineToCalls += 2;
            if (node->vertex != i) {
                scene.lines.emplace_back(i, node->vertex);
            }
        }
    }
    return scene;
}

// Both panels with QPainter calls alone: as many ellipses, lines and pen
// and brush changes as the paint makes. `clipEachLine` gives every line a
// clip rectangle of its own bounding box, as the program's canvas does to
// leave out a line's end point (which also happens to take Qt's faster
// line path), so the two differ only in the layers above QPainter.
void DrawBare(QPainter& painter, const Scene& scene, bool clipEachLine = false) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::white, 1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    for (const QPoint& p : scene.points) {
        painter.drawEllipse(QRect(p.x(), p.y(), kDisc - 1, kDisc - 1));
    }
    for (std::size_t i = 0; i < scene.points.size(); ++i) {
        const QPoint& p = scene.points[i];
        painter.setBrush(QBrush(scene.colours[i], Qt::SolidPattern));
        pen.setColor(scene.colours[i]);
        painter.setPen(pen);
        painter.drawEllipse(QRect(p.x() + kRightPanel, p.y(), kDisc - 1, kDisc - 1));
    }
    const QPoint centre(kCentre, kCentre);
    const QPoint right(kRightPanel, 0);
    for (const auto& [i, v] : scene.lines) {
        const QPoint from = scene.points[static_cast<std::size_t>(i)] + centre;
        const QPoint to = scene.points[static_cast<std::size_t>(v)] + centre;
        const auto line = [&painter, clipEachLine](QPoint a, QPoint b) {
            if (clipEachLine) {
                painter.setClipRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                          QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
            }
            painter.drawLine(a, b);
            if (clipEachLine) {
                painter.setClipping(false);
            }
        };
        pen.setColor(Qt::white);
        painter.setPen(pen);
        line(from, to);
        pen.setColor(scene.colours[static_cast<std::size_t>(i)]);
        painter.setPen(pen);
        line(from + right, to + right);
    }
}

// The program's window set to 20 points at distance d, not yet shown.
std::unique_ptr<TForm1> FormWith(int d) {
    auto form = std::make_unique<TForm1>();
    form->SpinEdit1->SetValue(kPoints);
    form->SpinEdit2->SetValue(d);
    return form;
}

// Shows a window on the offscreen screen and waits until it is there.
void ShowAndWait(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::abort();
    }
}

// The window shown on the offscreen screen, painting the fixed points.
struct ShownWindow {
    std::unique_ptr<TForm1> form;
    ScriptedDraws draws = FixedDraws();
    ScopedDrawSource scope{draws};

    explicit ShownWindow(int d) : form(FormWith(d)) {
        Form1 = form.get();
        ShowAndWait(*form);
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;
    ~ShownWindow() { Form1 = nullptr; }
};

void SetCounts(benchmark::State& state, const Scene& scene) {
    state.counters["ellipses"] = 2.0 * kPoints;
    state.counters["lineTo_calls"] = scene.lineToCalls;
    state.counters["lines_drawn"] = 2.0 * static_cast<double>(scene.lines.size());
}

// One whole paint as "OK" gives it: the backdrop under the paint box from
// the chart's cache, FindComponents, both panels, flushed to the screen.
void BM_Ok_Repaint(benchmark::State& state) {
    const auto d = static_cast<int>(state.range(0));
    ShownWindow window(d);
    for (auto _ : state) {
        window.form->PaintBox1->repaint();
    }
    SetCounts(state, MakeScene(d));
}

// The same with the program's own generator: a new graph every paint.
void BM_Ok_Repaint_RandomPoints(benchmark::State& state) {
    const auto form = FormWith(static_cast<int>(state.range(0)));
    ShowAndWait(*form);
    for (auto _ : state) {
        form->PaintBox1->repaint();
    }
}

// The whole of an OK from the keyboard, as the web page's benchmark times
// it: Space pressed and released on OK through the window system's entry
// point, so the button's own repaints and the click's repaint are in it.
void BM_Ok_SpaceKey_RandomPoints(benchmark::State& state) {
    const auto form = FormWith(static_cast<int>(state.range(0)));
    ShowAndWait(*form);
    form->activateWindow();
    form->Button1->setFocus();
    if (!QTest::qWaitForWindowActive(form.get()) || !form->Button1->hasFocus()) {
        std::abort();
    }
    QWindow* window = form->windowHandle();
    for (auto _ : state) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    }
}

// The bare counterpart of a whole paint: a plain widget that copies the
// same backdrop picture from a pixmap, and over it a plain widget whose
// paint event draws the scene with QPainter; the same geometry as the form.
class BareBackdrop final : public QWidget {
  public:
    explicit BareBackdrop(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        QImage picture(QStringLiteral(":/pictures/backdrop.jpg"));
        pixmap_ = QPixmap(kChartSize);
        QPainter painter(&pixmap_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), kChartSize), picture);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& rect : event->region()) {
            painter.drawPixmap(rect, pixmap_, rect);
        }
    }

  private:
    QPixmap pixmap_;
};

class BarePanels final : public QWidget {
  public:
    BarePanels(QWidget* parent, Scene scene) : QWidget(parent), scene_(std::move(scene)) {}

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        DrawBare(painter, scene_);
    }

  private:
    Scene scene_;
};

void BM_Bare_WidgetRepaint(benchmark::State& state) {
    const auto d = static_cast<int>(state.range(0));
    const Scene scene = MakeScene(d);
    QWidget window;
    window.setFixedSize(kWindowSize);
    auto* backdrop = new BareBackdrop(&window);
    backdrop->setGeometry(kChart.translated(kBorderWidth, kBorderWidth));
    auto* panels = new BarePanels(backdrop, scene);
    panels->setGeometry(kPaintBox);
    ShowAndWait(window);
    for (auto _ : state) {
        panels->repaint();
    }
    SetCounts(state, scene);
}

// The bare drawing alone, on an image the size of the paint box; with
// `clipPerLine`, a clip for every line, as the program's canvas draws.
void BareDrawOnImage(benchmark::State& state, bool clipPerLine) {
    const Scene scene = MakeScene(static_cast<int>(state.range(0)));
    QImage image(kPaintBox.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    for (auto _ : state) {
        QPainter painter(&image);
        DrawBare(painter, scene, clipPerLine);
    }
    SetCounts(state, scene);
}

void BM_Bare_DrawOnImage(benchmark::State& state) {
    BareDrawOnImage(state, false);
}

void BM_Bare_DrawOnImage_ClipPerLine(benchmark::State& state) {
    BareDrawOnImage(state, true);
}

// Where a paint's time goes.

// The paint handler with its real canvas on an image: FindComponents and
// both panels, no widget machinery, no backdrop.
void BM_Part_HandlerOnImage(benchmark::State& state) {
    const auto form = FormWith(static_cast<int>(state.range(0)));
    ScriptedDraws draws = FixedDraws();
    const ScopedDrawSource scope(draws);
    QImage image(kPaintBox.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    for (auto _ : state) {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        form->PaintBox1->PaintOn(canvas);
    }
}

// A canvas that draws nothing: the handler's own work and FindComponents.
class NullCanvas final : public Canvas {
  public:
    void SetBrushColor(TColor color) override { benchmark::DoNotOptimize(color); }
    void SetPenColor(TColor color) override { benchmark::DoNotOptimize(color); }
    void Ellipse(int left, int top, int right, int bottom) override {
        benchmark::DoNotOptimize(left + top + right + bottom);
    }
    void MoveTo(int x, int y) override { benchmark::DoNotOptimize(x + y); }
    void LineTo(int x, int y) override { benchmark::DoNotOptimize(x + y); }
};

void BM_Part_HandlerNoDrawing(benchmark::State& state) {
    const auto form = FormWith(static_cast<int>(state.range(0)));
    ScriptedDraws draws = FixedDraws();
    const ScopedDrawSource scope(draws);
    NullCanvas canvas;
    for (auto _ : state) {
        form->PaintBox1->PaintOn(canvas);
    }
}

void BM_Part_FindComponents(benchmark::State& state) {
    const auto d = static_cast<std::int32_t>(state.range(0));
    ScriptedDraws draws = FixedDraws();
    const ScopedDrawSource scope(draws);
    TSI comp;
    Txy xy;
    Tmindex heads;
    for (auto _ : state) {
        FindComponents(kPoints, d, comp, xy, heads);
        benchmark::DoNotOptimize(comp.data());
        benchmark::ClobberMemory();
    }
}

// A repaint of the paint box whose handler draws nothing: the widget
// machinery and the backdrop copy from the chart's cache.
void BM_Part_RepaintBackdropOnly(benchmark::State& state) {
    auto form = std::make_unique<TForm1>();
    form->PaintBox1->SetOnPaint({});
    ShowAndWait(*form);
    for (auto _ : state) {
        form->PaintBox1->repaint();
    }
}

// The backdrop copy alone: the paint box's part of a backdrop pixmap onto
// an image.
void BM_Part_BackdropCopy(benchmark::State& state) {
    QPixmap backdrop(kChartSize);
    {
        QPainter painter(&backdrop);
        painter.drawImage(QRect(QPoint(0, 0), kChartSize),
                          QImage(QStringLiteral(":/pictures/backdrop.jpg")));
    }
    QImage image(kWindowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.drawPixmap(QRect(kPaintBoxInWindow, kPaintBox.size()), backdrop, kPaintBox);
    }
}

void DistanceArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("d")->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Ok_Repaint)->Apply(DistanceArgs);
BENCHMARK(BM_Bare_WidgetRepaint)->Apply(DistanceArgs);
BENCHMARK(BM_Bare_DrawOnImage)->Apply(DistanceArgs);
BENCHMARK(BM_Bare_DrawOnImage_ClipPerLine)->Apply(DistanceArgs);
BENCHMARK(BM_Ok_Repaint_RandomPoints)->Apply(DistanceArgs);
BENCHMARK(BM_Ok_SpaceKey_RandomPoints)->Apply(DistanceArgs);
BENCHMARK(BM_Part_HandlerOnImage)->Apply(DistanceArgs);
BENCHMARK(BM_Part_HandlerNoDrawing)->Apply(DistanceArgs);
BENCHMARK(BM_Part_FindComponents)->Apply(DistanceArgs);
BENCHMARK(BM_Part_RepaintBackdropOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Part_BackdropCopy)->Unit(benchmark::kMicrosecond);

#ifdef __linux__

constexpr int kSoakPaints = 100000;
constexpr int kWarmUpPaints = 100;

// Resident memory after the first hundred paints and after all 100000,
// each a new random graph of 20 points at the given distance.
template <typename Paint>
void Soak(benchmark::State& state, Paint paint) {
    for (auto _ : state) {
        for (int i = 0; i < kWarmUpPaints; ++i) {
            paint();
        }
        const double early = ResidentKiB();
        for (int i = kWarmUpPaints; i < kSoakPaints; ++i) {
            paint();
        }
        const double late = ResidentKiB();
        state.counters["rss_after_100_KiB"] = early;
        state.counters["rss_after_100000_KiB"] = late;
        state.counters["rss_growth_KiB"] = late - early;
    }
    state.SetItemsProcessed(state.iterations() * kSoakPaints);
}

void BM_Soak_PaintOnImage(benchmark::State& state) {
    const auto form = FormWith(static_cast<int>(state.range(0)));
    QImage image(kPaintBox.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    Soak(state, [&] {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        form->PaintBox1->PaintOn(canvas);
    });
}

void BM_Soak_Repaint(benchmark::State& state) {
    const auto form = FormWith(static_cast<int>(state.range(0)));
    ShowAndWait(*form);
    Soak(state, [&] { form->PaintBox1->repaint(); });
}

BENCHMARK(BM_Soak_PaintOnImage)
    ->ArgName("d")
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Soak_Repaint)->ArgName("d")->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Always the offscreen platform, whatever the environment says, so runs
    // compare.
    std::vector<std::string> arguments = {argv[0], "-platform", "offscreen"};
    std::vector<char*> qtArgv;
    qtArgv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        qtArgv.push_back(argument.data());
    }
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    const QApplication application(qtArgc, qtArgv.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
