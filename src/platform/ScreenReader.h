#pragma once
// The role a screen reader announces for a plain widget that stands for more
// than a container: the status row, a picture of a page. Other widgets keep
// the role Qt gives their class.

#include <QAccessible>

class QWidget;

namespace quillon::platform {

// Set before the widget is first shown: the role is read when a screen
// reader first asks about the widget, and kept from then on.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

} // namespace quillon::platform
