/*
 * Keeps a chosen role as a property on the widget; a factory registered with Qt reads it back when
 * the widget's accessible interface is made.
 */
#include "ScreenReader.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace quillon::platform {

namespace {
const char kRoleProperty[] = "quillonAccessibleRole";

QAccessibleInterface *withOwnRole(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    const QVariant role = object ? object->property(kRoleProperty) : QVariant();
    if (!widget || !role.isValid())
        return nullptr; // Qt's own interface for the class
    // Qt's accessibility cache takes ownership of the new interface.
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}
} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    // The static's initialiser runs once, so later calls add no second factory.
    static const bool installed = (QAccessible::installFactory(&withOwnRole), true);
    (void)installed;
    widget->setProperty(kRoleProperty, int(role));
}

} // namespace quillon::platform
