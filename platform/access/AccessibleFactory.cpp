#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "PaintBox.h"
#include "SpinEdit.h"
#include "SpinEditAccessible.h"

namespace cc::platform {

namespace {

// Qt names each class of the object's hierarchy by its meta-object, the
// namespace included.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(SpinEdit::staticMetaObject.className())) {
        if (auto* edit = qobject_cast<SpinEdit*>(object)) {
            return new SpinEditAccessible(edit);
        }
    }
    if (className == QLatin1String(PaintBox::staticMetaObject.className())) {
        if (auto* box = qobject_cast<PaintBox*>(object)) {
            return new QAccessibleWidget(box, QAccessible::Graphic);
        }
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&CreateInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace cc::platform
