#include "AccessibleMirrorWeb.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include "Announcer.h"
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

void Describe(QAccessibleInterface* node, QJsonArray& into, int depth) {
    if (node == nullptr || !node->isValid() || depth > 16) {
        return;
    }
    const QAccessible::State state = node->state();
    if (state.invisible) {
        return;
    }
    const QString role = RoleName(node->role());
    QJsonArray children;
    // A spin button's editor and arrows are parts of it, not elements.
    if (node->role() != QAccessible::SpinBox) {
        for (int i = 0; i < node->childCount(); ++i) {
            Describe(node->child(i), children, depth + 1);
        }
    }
    if (role.isEmpty()) {
        for (const QJsonValue& child : children) {
            into.append(child);
        }
        return;
    }
    QJsonObject item{{QStringLiteral("role"), role},
                     {QStringLiteral("name"), node->text(QAccessible::Name)},
                     {QStringLiteral("description"), node->text(QAccessible::Description)},
                     {QStringLiteral("focused"), bool(state.focused)},
                     {QStringLiteral("default"), bool(state.defaultButton)}};
    if (QAccessibleValueInterface* value = node->valueInterface()) {
        item.insert(QStringLiteral("value"), value->currentValue().toInt());
        item.insert(QStringLiteral("min"), value->minimumValue().toInt());
        item.insert(QStringLiteral("max"), value->maximumValue().toInt());
        item.insert(QStringLiteral("text"), node->text(QAccessible::Value));
    }
    if (!children.isEmpty()) {
        item.insert(QStringLiteral("children"), children);
    }
    into.append(item);
}

QString& LastTree() {
    static QString tree;
    return tree;
}

void SendTree() {
    QJsonArray windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            Describe(QAccessible::queryAccessibleInterface(window), windows, 0);
        }
    }
    const QString tree = QString::fromUtf8(QJsonDocument(windows).toJson(QJsonDocument::Compact));
    // Most events change nothing a reader hears (a repaint, a move).
    if (tree != LastTree()) {
        LastTree() = tree;
        page_web::Mirror(tree);
    }
}

void OnAccessibilityEvent(QAccessibleEvent* event) {
    if (auto* announcer = qobject_cast<Announcer*>(event->object());
        announcer != nullptr && event->type() == QAccessible::ObjectShow) {
        SendTree();
        page_web::Announce(announcer->Text());
        return;
    }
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
