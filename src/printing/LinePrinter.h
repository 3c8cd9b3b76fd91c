#pragma once
// One small line printer over QPrinter and QPainter, shared by the print view
// (which measures) and the print job (which prints): the sheet in twips in
// the current orientation, the text height, one line at a time, and a new
// page when the next line would not fit on this one.

#include <QFont>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace quillon::printing {

class LinePrinter {
public:
    explicit LinePrinter(QPrinter &printer);
    ~LinePrinter(); // ends an open document
    LinePrinter(const LinePrinter &) = delete;
    LinePrinter &operator=(const LinePrinter &) = delete;

    // The whole sheet in the printer's current orientation.
    QSize pageTwips() const;
    bool landscape() const;
    void setLandscape(bool on);

    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }
    // The height of a line and the width of a text in the current font, on the printer.
    double textHeightTwips() const;
    double textWidthTwips(const QString &text) const;

    // Opens the document; false when the printer cannot print.
    bool begin();
    // Prints one line at xTwips from the printable area's left edge and moves
    // below it; a line that would not fit on this page starts the next one.
    // False when the printer failed.
    bool printLine(const QString &text, int xTwips);
    // Sends the document; false when the printer failed.
    bool end();
    bool isOpen() const;
    int pagesStarted() const { return m_pages; }

private:
    double toDevice(double twips) const;
    double toTwips(double device) const;

    QPrinter &m_printer;
    QFont m_font;
    std::unique_ptr<QPainter> m_painter;
    double m_y = 0; // device units below the printable area's top
    int m_pages = 0;
};

} // namespace quillon::printing
