/*
 * Prints text line by line through a QPainter that is held only while a document is open, so its
 * presence is the open state. Callers measure and indent in twips, while the vertical position m_y
 * advances in device units at the printer's resolution. Measuring works without begin();
 * printLine() and end() return false without it.
 */
#include "LinePrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace quillon::printing {

namespace {
constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerInch = 1440.0;
} // namespace

LinePrinter::LinePrinter(QPrinter &printer)
    : m_printer(printer)
{
}

LinePrinter::~LinePrinter()
{
    if (isOpen())
        end();
}

QSize LinePrinter::pageTwips() const
{
    // Margins are included: 595 by 842 points gives 11900 by 16840 twips.
    const QRectF sheet = m_printer.pageLayout().fullRect(QPageLayout::Point);
    return QSize(qRound(sheet.width() * kTwipsPerPoint), qRound(sheet.height() * kTwipsPerPoint));
}

bool LinePrinter::landscape() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

void LinePrinter::setLandscape(bool on)
{
    m_printer.setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void LinePrinter::setFont(const QFont &font)
{
    m_font = font;
    // Keeps drawing in step with printLine(), which takes its metrics from m_font.
    if (m_painter)
        m_painter->setFont(m_font);
}

double LinePrinter::toDevice(double twips) const
{
    // At 600 dpi, 720 twips become 300 device units.
    return twips * m_printer.resolution() / kTwipsPerInch;
}

double LinePrinter::toTwips(double device) const
{
    return device * kTwipsPerInch / m_printer.resolution();
}

double LinePrinter::textHeightTwips() const
{
    return toTwips(QFontMetricsF(m_font, &m_printer).height());
}

double LinePrinter::textWidthTwips(const QString &text) const
{
    return toTwips(QFontMetricsF(m_font, &m_printer).horizontalAdvance(text));
}

bool LinePrinter::begin()
{
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
        m_painter.reset();
        return false;
    }
    m_painter->setFont(m_font);
    m_painter->setPen(Qt::black);
    m_y = 0;
    m_pages = 1;
    return true;
}

bool LinePrinter::printLine(const QString &text, int xTwips)
{
    if (!m_painter)
        return false;
    const QFontMetricsF metrics(m_font, &m_printer);
    const double height = metrics.height();
    // At the top of a page the line is printed even if it is taller than the page, since a new
    // page would not help.
    if (m_y > 0 && m_y + height > m_printer.height()) {
        if (!m_printer.newPage())
            return false;
        m_y = 0;
        ++m_pages;
    }
    // drawText() takes the baseline, hence the added ascent; an empty line only moves m_y down.
    if (!text.isEmpty())
        m_painter->drawText(QPointF(toDevice(xTwips), m_y + metrics.ascent()), text);
    m_y += height;
    return m_painter->isActive() && m_printer.printerState() != QPrinter::Error;
}

bool LinePrinter::end()
{
    if (!m_painter)
        return false;
    const bool ended = m_painter->end();
    // Dropped even when ending failed, so isOpen() turns false and the destructor does not end it
    // again.
    m_painter.reset();
    return ended && m_printer.printerState() != QPrinter::Error;
}

bool LinePrinter::isOpen() const
{
    return m_painter != nullptr;
}

} // namespace quillon::printing
