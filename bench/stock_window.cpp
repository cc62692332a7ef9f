// The yardstick for start-up: the main window's layout built from stock Qt
// widgets, as a Qt programmer would write it without the program's own
// toolkit. Same window size, position, flags and caption; the same backdrop
// JPEG (compiled in as a resource), scaled once to the backdrop's size, with
// the same title in the same font; the same fonts, positions and colours of
// the labels and the black band round the backdrop; a QSpinBox for each field and a QPushButton for
// each button; a drawing area that paints five discs twice and the lines between them. No icon, no
// accessibility factory, no command line, no window-manager hints: what the program pays beyond
// this is its own. The start-up driver (startup_bench.cpp) times it beside the program.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <array>

namespace {

constexpr int kFontPixels = 11;
constexpr QColor kSkyBlue{166, 202, 240};
constexpr QColor kCream{255, 251, 240};

// The backdrop picture scaled to the widget, with its title, drawn once.
class Backdrop : public QWidget {
  public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (cache_.size() != size()) {
            MakeCache();
        }
        QPainter(this).drawPixmap(0, 0, cache_);
    }

  private:
    void MakeCache() {
        cache_ = QPixmap(size());
        cache_.fill(Qt::black);
        QPainter painter(&cache_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), QImage(QStringLiteral(":/pictures/backdrop.jpg")));
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(kFontPixels);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::blue);
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;
        painter.drawText(QRect(78, 11, 7, kFontPixels), flags, QStringLiteral("1"));
        painter.drawText(QRect(239, 11, 7, kFontPixels), flags, QStringLiteral("2"));
    }

    QPixmap cache_;
};

// Five discs on the left in white, the same on the right in colour, and
// the lines between the near ones.
class Figures : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        static constexpr std::array<QPoint, 5> kPoints = {
            {{12, 30}, {47, 80}, {90, 20}, {60, 55}, {110, 95}}};
        QPainter painter(this);
        for (const int offset : {0, 150}) {
            int red = 0;
            for (const QPoint& from : kPoints) {
                const QColor colour = offset == 0 ? QColor(Qt::white) : QColor(red, 255, 255);
                red += 51;
                painter.setPen(colour);
                painter.setBrush(colour);
                const QPoint shift(offset, 0);
                painter.drawEllipse(QRect(from + shift, QSize(4, 4)));
                for (const QPoint& to : kPoints) {
                    if (&to > &from && (from - to).manhattanLength() < 70) {
                        painter.drawLine(from + shift + QPoint(2, 2), to + shift + QPoint(2, 2));
                    }
                }
            }
        }
    }
};

QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint position) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kSkyBlue);
    label->setPalette(palette);
    label->move(position);
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QSpinBox* MakeSpinBox(QWidget* parent, QRect bounds, int min, int max, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setGeometry(bounds);
    spin->setRange(min, max);
    spin->setValue(value);
    QPalette palette = spin->palette();
    palette.setColor(QPalette::Base, kCream);
    spin->setPalette(palette);
    spin->setCursor(Qt::PointingHandCursor);
    return spin;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, QRect bounds) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(bounds);
    button->setAutoDefault(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("                        Поиск связных компонент графа"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPixels);
    window.setFont(font);
    QPalette band = window.palette();
    band.setColor(QPalette::Window, Qt::black);
    window.setPalette(band);
    window.setFixedSize(339, 273);
    window.move(315, 210);

    auto* client = new QWidget(&window);
    client->setGeometry(5, 5, 329, 263);
    auto* backdrop = new Backdrop(client);
    backdrop->setGeometry(0, -8, 409, 281);
    auto* figures = new Figures(backdrop);
    figures->setGeometry(16, 16, 297, 121);
    figures->setCursor(Qt::ForbiddenCursor);
    MakeLabel(backdrop, QStringLiteral("Введите расстояние"), {16, 208});
    MakeLabel(backdrop, QStringLiteral("Введите количество точек"), {16, 176});
    QPushButton* ok = MakeButton(backdrop, QStringLiteral("OK"), {64, 240, 97, 25});
    QSpinBox* points = MakeSpinBox(backdrop, {192, 168, 121, 22}, 1, 20, 5);
    QSpinBox* distance = MakeSpinBox(backdrop, {192, 200, 121, 22}, 0, 100, 50);
    QPushButton* cancel = MakeButton(backdrop, QStringLiteral("CANCEL"), {192, 240, 89, 25});
    QObject::connect(cancel, &QPushButton::clicked, &window, &QWidget::close);
    QObject::connect(ok, &QPushButton::clicked, figures, qOverload<>(&QWidget::repaint));
    QWidget::setTabOrder(ok, points);
    QWidget::setTabOrder(points, distance);
    QWidget::setTabOrder(distance, cancel);
    ok->setFocus();

    window.show();
    return QApplication::exec();
}
