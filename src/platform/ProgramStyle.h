#pragma once
// The program's style: the platform's own, with two changes that show
// nothing different and save time.
// - Standard pictures load when first drawn. The menu bar asks for its
//   overflow arrow while it is built; loading that picture then would load
//   every image-format plugin (and the libraries behind them) during
//   start-up, for an arrow that shows only in a very narrow window.
// - The toolkit hands every fill of about a hundred rows or more to its
//   thread pool and waits for it, and a widget's painter draws a line along
//   a row as one fill per pixel; for the few pixels of a scroll bar, waking
//   the threads costs far more than the drawing itself. A long scroll bar of
//   the toolkit's own style is drawn without them: a tall one in bands of
//   rows, a wide one whole on a copy of its pixels.

class QStyle;

namespace quillon::platform {

// The program's style around `base`, which it owns; with no base, around the
// platform's default style.
QStyle *programStyle(QStyle *base = nullptr);

// Whether `style` draws a widget's frame the same with and without the
// keyboard focus: the program's style around the toolkit's own, where a test
// holds the pictures to that. A focus change then need not repaint a frame.
bool framesIgnoreFocus(const QStyle *style);

// Makes the application's style the program's. Call once the application
// exists, before the first widget.
void useProgramStyle();

// The height, in device pixels, of the bands a tall scroll bar is drawn in:
// low enough that no fill of one band reaches the thread pool.
inline constexpr int kScrollBarBandRows = 64;

} // namespace quillon::platform
