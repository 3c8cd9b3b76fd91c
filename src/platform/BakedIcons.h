#pragma once
// The program's pictures, drawn at build time into raw pixels (1x and 2x).
// Made into icons without an image decoder, so showing them never loads the
// image-format plugins (and the libraries behind them) at start-up.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

namespace quillon::platform {

// ":/icons/<name>.argb", and "@2x.argb" when a screen has more than one
// device pixel to the pixel; a missing or malformed picture gives a null icon.
QIcon bakedIcon(const QString &name);

// A square ARGB32 (premultiplied) picture from its raw pixels; null unless
// the size is that of a square.
QImage squareImageFromPixels(const QByteArray &pixels);

} // namespace quillon::platform
