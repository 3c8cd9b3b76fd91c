#pragma once
// The style's own pictures, loaded when first drawn. The menu bar asks for
// its overflow arrow while it is built; loading that picture then would
// load every image-format plugin (and the libraries behind them) during
// start-up, for an arrow that shows only in a very narrow window.

class QStyle;

namespace quillon::platform {

// A style that hands out the standard icons asked for without an option as
// stand-ins, which load the real picture from the wrapped style on first use.
// Owns `base`; with no base, wraps the platform's default style.
QStyle *deferringStyle(QStyle *base = nullptr);

// Makes the application's style a deferring one. Call once the application
// exists, before the first widget.
void deferStandardIcons();

} // namespace quillon::platform
