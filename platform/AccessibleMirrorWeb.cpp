#include "AccessibleMirrorWeb.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Announcer.h"
#include "JsonWriter.h"
#include "PageWeb.h"

namespace cc::platform {

namespace {

// The roles the page has elements for; other interfaces pass their
// children on.
QString RoleName(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Window:
        case QAccessible::Dialog:
            return QStringLiteral("window");
        case QAccessible::PushButton:
            return QStringLiteral("button");
        case QAccessible::SpinBox:
            return QStringLiteral("spinbutton");
        case QAccessible::StaticText:
            return QStringLiteral("label");
        case QAccessible::Graphic:
            return QStringLiteral("img");
        default:
            return {};
    }
}

// One element of the page's mirror: the object whose interface it shows,
// its role there, and how many elements its children make.
struct Element {
    QPointer<QObject> object;
    QString role;
    int children = 0;
};

// Collects the elements of node's subtree, each before its children, and
// returns how many the subtree gives its parent: an interface the page has
// no element for passes its children on.
int Collect(QAccessibleInterface* node, std::vector<Element>& into, int depth) {
    if (node == nullptr || !node->isValid() || depth > 16 || node->state().invisible) {
        return 0;
    }
    const QString role = RoleName(node->role());
    const auto collectChildren = [&] {
        int count = 0;
        for (int i = 0; i < node->childCount(); ++i) {
            count += Collect(node->child(i), into, depth + 1);
        }
        return count;
    };
    if (role.isEmpty()) {
        return collectChildren();
    }
    const std::size_t at = into.size();
    into.push_back({node->object(), role, 0});
    // A spin button's editor and arrows are parts of it, not elements.
    if (node->role() != QAccessible::SpinBox) {
        into[at].children = collectChildren();
    }
    return 1;
}

// The elements of the shown windows. Walking Qt's interfaces is the
// costly part, and the window's make-up rarely changes, so the walk is
// kept until an event says that it did.
struct Shape {
    std::vector<Element> elements;
    bool stale = true;
};

Shape& CurrentShape() {
    static Shape shape;
    return shape;
}

bool ChangesShape(QAccessible::Event type) {
    switch (type) {
        case QAccessible::ObjectCreated:
        case QAccessible::ObjectDestroyed:
        case QAccessible::ObjectShow:
        case QAccessible::ObjectHide:
        case QAccessible::ObjectReorder:
        case QAccessible::ParentChanged:
            return true;
        default:
            return false;
    }
}

bool IsCurrent(const Shape& shape) {
    return !shape.stale &&
           std::all_of(shape.elements.begin(), shape.elements.end(),
                       [](const Element& element) { return !element.object.isNull(); });
}

const Shape& ShownShape() {
    Shape& shape = CurrentShape();
    if (!IsCurrent(shape)) {
        shape = Shape{};
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                Collect(QAccessible::queryAccessibleInterface(window), shape.elements, 0);
            }
        }
        // An element Qt keeps no object for cannot be found again, and
        // IsCurrent sends the next event to a new walk.
        shape.stale = false;
    }
    return shape;
}

// The element at `at` and its children, as the page reads them; `at`
// moves past them.
void Describe(const Shape& shape, std::size_t& at, JsonWriter& json) {
    const Element& element = shape.elements[at++];
    json.BeginObject();
    json.Key(u"role");
    json.String(element.role);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(element.object);
    if (node != nullptr && node->isValid()) {
        const QAccessible::State state = node->state();
        json.Key(u"name");
        json.String(node->text(QAccessible::Name));
        json.Key(u"description");
        json.String(node->text(QAccessible::Description));
        json.Key(u"focused");
        json.Bool(state.focused);
        json.Key(u"default");
        json.Bool(state.defaultButton);
        if (QAccessibleValueInterface* value = node->valueInterface()) {
            json.Key(u"value");
            json.Number(value->currentValue().toInt());
            json.Key(u"min");
            json.Number(value->minimumValue().toInt());
            json.Key(u"max");
            json.Number(value->maximumValue().toInt());
            json.Key(u"text");
            json.String(node->text(QAccessible::Value));
        }
    }
    if (element.children > 0) {
        json.Key(u"children");
        json.BeginArray();
        for (int i = 0; i < element.children; ++i) {
            Describe(shape, at, json);
        }
        json.EndArray();
    }
    json.EndObject();
}

QString& LastTree() {
    static QString tree;
    return tree;
}

void SendTree() {
    const Shape& shape = ShownShape();
    JsonWriter json;
    json.BeginArray();
    for (std::size_t at = 0; at < shape.elements.size();) {
        Describe(shape, at, json);
    }
    json.EndArray();
    const QString& tree = json.Text();
    // Most events change nothing a reader hears (a repaint, a move).
    if (tree != LastTree()) {
        LastTree() = tree;
        page_web::Mirror(tree);
    }
}

// Whether the event can change what the page mirrors: a caret, a selection,
// a move or a change of state but focus and default (a button's pressed look)
// cannot, and the page's tree would be built only to be found the same.
bool CanChangeMirror(QAccessibleEvent* event) {
    switch (event->type()) {
        case QAccessible::StateChanged: {
            const QAccessible::State changed =
                static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
            return changed.focused || changed.defaultButton;
        }
        case QAccessible::LocationChanged:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
            return false;
        default:
            return true;
    }
}

void OnAccessibilityEvent(QAccessibleEvent* event) {
    if (auto* announcer = qobject_cast<Announcer*>(event->object());
        announcer != nullptr && event->type() == QAccessible::ObjectShow) {
        SendTree();
        page_web::Announce(announcer->Text());
        return;
    }
    if (ChangesShape(event->type())) {
        CurrentShape().stale = true;
    }
    if (!CanChangeMirror(event)) {
        return;
    }
    // At once, not later from a timer: after the last window closes, the
    // program must leave nothing to run in the page.
    SendTree();
}

}  // namespace

void StartAccessibleMirror() {
    QAccessible::installUpdateHandler(&OnAccessibilityEvent);
    // Qt tells the handler only while accessibility is active, which a
    // platform without a bridge never makes it on its own.
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(true);
    }
}

}  // namespace cc::platform
