// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "AccessibleMirrorWeb.h"

#include <emscripten/bind.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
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
// its role there, how many elements its children make, its name (a
// label's text, or what labels a field) and its members as the page last
// got them.
struct Element {
    QPointer<QObject> object;
    QString role;
    int children = 0;
    QString name;
    QString shown;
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
    into.push_back({node->object(), role, 0, node->text(QAccessible::Name), {}});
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

// Whether the page's elements still fit: the same objects in the same
// roles and places, under the same names. Only then are the new members
// sent as changes, which the page makes to its elements in place (a reader
// keeps its place in them); otherwise the page gets the whole list and
// builds its elements anew. The page decides nothing of this itself: a
// name is an element's text or another's label, which the page writes
// only as it builds.
bool SameElements(const std::vector<Element>& a, const std::vector<Element>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Element& x, const Element& y) {
                          return x.object == y.object && x.role == y.role &&
                                 x.children == y.children && x.name == y.name;
                      });
}

// The element's name as its interface has it now.
QString CurrentName(const Element& element) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(element.object);
    return node != nullptr && node->isValid() ? node->text(QAccessible::Name) : QString();
}

// The element's members, as the page reads them: a JSON object, with the
// number of elements its children make (the page's list has each element
// before its children).
QString Members(const Element& element) {
    JsonWriter json;
    json.BeginObject();
    json.Key(u"role");
    json.String(element.role);
    json.Key(u"childCount");
    json.Number(element.children);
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
    json.EndObject();
    return json.Text();
}

// Every element, for a page that holds none of them yet or other ones.
void SendWhole(Shape& shape) {
    JsonWriter json;
    json.BeginArray();
    for (Element& element : shape.elements) {
        element.name = CurrentName(element);
        element.shown = Members(element);
        json.Raw(element.shown);
    }
    json.EndArray();
    page_web::Mirror(json.Text());
}

// The elements an event can have changed: those of the object it tells of
// and of the objects that hold it (an editor or an arrow tells of its spin
// button). A change of focus or of state moves between elements: all of
// them then.
bool MayHaveChanged(const Element& element, const QAccessibleEvent* event) {
    if (event == nullptr || event->type() == QAccessible::Focus ||
        event->type() == QAccessible::StateChanged) {
        return true;
    }
    for (const QObject* object = event->object(); object != nullptr; object = object->parent()) {
        if (object == element.object) {
            return true;
        }
    }
    return false;
}

// The members that changed, as [index, members] pairs; most events change
// nothing a reader hears (a repaint, a move), and then nothing is sent. A
// new name is no change in place (SameElements): the whole list goes.
void SendChanges(Shape& shape, const QAccessibleEvent* event) {
    JsonWriter json;
    bool any = false;
    json.BeginArray();
    for (std::size_t i = 0; i < shape.elements.size(); ++i) {
        Element& element = shape.elements[i];
        if (!MayHaveChanged(element, event)) {
            continue;
        }
        QString members = Members(element);
        if (members != element.shown && CurrentName(element) != element.name) {
            SendWhole(shape);
            return;
        }
        if (members != element.shown) {
            element.shown = std::move(members);
            json.BeginArray();
            json.Number(static_cast<int>(i));
            json.Raw(element.shown);
            json.EndArray();
            any = true;
        }
    }
    json.EndArray();
    if (any) {
        page_web::MirrorChanges(json.Text());
    }
}

// Brings the page's mirror up to the shown windows after the event.
void Send(const QAccessibleEvent* event) {
    Shape& shape = CurrentShape();
    if (IsCurrent(shape)) {
        SendChanges(shape, event);
        return;
    }
    Shape walked;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            Collect(QAccessible::queryAccessibleInterface(window), walked.elements, 0);
        }
    }
    // An element Qt keeps no object for cannot be found again, and
    // IsCurrent sends the next event to a new walk.
    walked.stale = false;
    const bool same = SameElements(walked.elements, shape.elements);
    if (same) {
        for (std::size_t i = 0; i < walked.elements.size(); ++i) {
            walked.elements[i].shown = std::move(shape.elements[i].shown);
        }
    }
    shape = std::move(walked);
    if (same) {
        SendChanges(shape, nullptr);
    } else {
        SendWhole(shape);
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

// The caret keys as a reader hears their moves: the character at the caret
// after an arrow, Home or End; the word after Ctrl with an arrow. Each
// press says one move, the first it makes, and only while the press is
// handled: typing, a click, the focus coming to a field or a value set
// move the caret too, but a reader hears those otherwise (the field's new
// text) or not at all.
class CaretKeys : public QObject {
  public:
    // The piece to say for a caret move now, if the user's key made it;
    // once for each press.
    std::optional<QAccessible::TextBoundaryType> TakeBoundary() {
        return std::exchange(boundary_, std::nullopt);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                boundary_ = BoundaryOf(*static_cast<QKeyEvent*>(event));
                break;
            case QEvent::KeyRelease:
            case QEvent::InputMethod:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::MouseButtonPress:
            case QEvent::TouchBegin:
                boundary_.reset();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static std::optional<QAccessible::TextBoundaryType> BoundaryOf(const QKeyEvent& key) {
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier) {
            return std::nullopt;  // Shift selects, which a reader tells otherwise
        }
        switch (key.key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
                return modifiers == Qt::ControlModifier ? QAccessible::WordBoundary
                                                        : QAccessible::CharBoundary;
            case Qt::Key_Home:
            case Qt::Key_End:
                return QAccessible::CharBoundary;
            default:
                return std::nullopt;
        }
    }

    std::optional<QAccessible::TextBoundaryType> boundary_;
};

CaretKeys& TheCaretKeys() {
    static CaretKeys keys;
    return keys;
}

// What a reader hears of the piece: the word without the spaces after it;
// a space as a word, since a reader says nothing of a region holding only
// a space.
QString Spoken(const QString& piece) {
    QString trimmed = piece.trimmed();
    if (trimmed.isEmpty() && !piece.isEmpty()) {
        return QStringLiteral("пробел");
    }
    return trimmed;
}

// A caret move of the user's key in a field, said as a reader says it: the
// character or word at the caret, as the field's text interface answers a
// reader. The page's field has no caret to move (the canvas has the
// keyboard), so no browser tells of the move itself.
void SayCaretMove(QAccessibleEvent* event) {
    const std::optional<QAccessible::TextBoundaryType> boundary = TheCaretKeys().TakeBoundary();
    if (!boundary) {
        return;
    }
    for (QObject* object = event->object(); object != nullptr; object = object->parent()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
        if (node == nullptr || !node->isValid() || node->role() != QAccessible::SpinBox) {
            continue;
        }
        QAccessibleTextInterface* text = node->textInterface();
        if (text == nullptr || !node->state().focused) {
            return;
        }
        const int caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        int start = 0;
        int end = 0;
        const QString piece = Spoken(text->textAtOffset(caret, *boundary, &start, &end));
        if (!piece.isEmpty()) {
            page_web::SayAtCaret(piece);
        }
        return;
    }
}

void OnAccessibilityEvent(QAccessibleEvent* event) {
    if (auto* announcer = qobject_cast<Announcer*>(event->object());
        announcer != nullptr && event->type() == QAccessible::ObjectShow) {
        // The news follows the change it tells of, which the mirror has
        // already: each change goes to the page as it comes.
        page_web::Announce(announcer->Text());
        return;
    }
    if (event->type() == QAccessible::TextCaretMoved) {
        SayCaretMove(event);
    }
    if (ChangesShape(event->type())) {
        CurrentShape().stale = true;
    }
    if (!CanChangeMirror(event)) {
        return;
    }
    // At once, not later from a timer: after the last window closes, the
    // program must leave nothing to run in the page.
    Send(event);
}

// A key pressed and released in the control's window, as the keyboard's
// keys come: the control with the focus takes it by its own rules.
void PressKey(QWidget* control, Qt::Key key) {
    QWindow* window = control->window()->windowHandle();
    if (window == nullptr) {
        return;
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, type, key, Qt::NoModifier);
    }
}

// What a reader did to the page's element at the index, done to the
// window's control it mirrors: "focus" gives the control the focus,
// "press" presses a button as its accessible action does, "up" and "down"
// step a field as its arrow keys do (with the focus, then, as the keys
// need). The index is of the list the page was last sent.
void Act(int index, const std::string& what) {
    const Shape& shape = CurrentShape();
    if (index < 0 || static_cast<std::size_t>(index) >= shape.elements.size()) {
        return;
    }
    auto* control = qobject_cast<QWidget*>(shape.elements[static_cast<std::size_t>(index)].object);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
    if (control == nullptr || node == nullptr || !node->isValid() || !control->isEnabled()) {
        return;
    }
    if (what == "press") {
        if (QAccessibleActionInterface* actions = node->actionInterface()) {
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
        return;
    }
    if (what != "focus" && what != "up" && what != "down") {
        return;
    }
    if (!control->hasFocus()) {
        control->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
    }
    if (what != "focus" && node->role() == QAccessible::SpinBox) {
        PressKey(control, what == "up" ? Qt::Key_Up : Qt::Key_Down);
    }
}

}  // namespace

void StartAccessibleMirror() {
    emscripten::function("ccMirrorAct", &Act);
    QAccessible::installUpdateHandler(&OnAccessibilityEvent);
    qApp->installEventFilter(&TheCaretKeys());
    // Qt tells the handler only while accessibility is active, which a
    // platform without a bridge never makes it on its own.
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(true);
    }
}

}  // namespace cc::platform
