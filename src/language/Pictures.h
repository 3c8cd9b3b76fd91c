#pragma once
// The about box's pictures, drawn in code so they scale with the screen.

#include <QPixmap>
#include <QSize>

namespace quillon::pictures {

QPixmap programPicture(QSize size);   // a page and a quill
QPixmap freewarePicture(QSize size);  // a small ribbon beside "FREEWARE by"
QPixmap closePicture(QSize size);     // the close button's tick
QPixmap germanFlag(QSize size);       // with "Deutsch" below
QPixmap englishFlag(QSize size);      // with "English" below

} // namespace quillon::pictures
