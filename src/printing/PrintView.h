#pragma once
// The print view prv: the first page at a quarter of the sheet, the number of
// lines, the lines per page and the pages; orientation, header, font and
// print from there. A line too wide for the page is offered landscape, or
// printing anyway, or is selected in the editor.

#include "PageLayout.h"
#include "app/OwnForm.h"

#include <QStringList>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;

namespace quillon::printing {

enum class PrintViewChoice { Closed, Print, Font, Fit };

class PageBox;

class PrintView : public OwnFormWithResult<PrintViewChoice> {
    Q_OBJECT
public:
    explicit PrintView(AppContext &ctx);

    // Lays the page out, fills the three numbers and asks about the first
    // line too wide for the page; runs on every showing, after the
    // orientation button and after a click on "Print Filename/date".
    void layoutPreview();

    // The too-long line kept by the answer No (what "fit" looks for).
    const std::optional<TooLongLine> &keptLine() const { return m_kept; }
    // The rows the page box shows, row 1 first, and its header (row 0).
    QStringList shownRows() const;
    QString shownHeader() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPrintState();
    QAbstractButton *addButton(const char *name, int leftTwips, const QIcon &icon);
    void toggleOrientation();
    // The page box, its rows and the three numbers; the first line too wide
    // for the page, if any.
    std::optional<TooLongLine> layOutPage();
    // Landscape, print anyway, or hand the line to silent find (closes the view).
    void askAboutTooLongLine(const TooLongLine &tooLong);

    PageBox *m_page = nullptr; // pview
    QFrame *m_pageFrame = nullptr; // Picture1
    QCheckBox *m_nameAndDate = nullptr; // fndt
    QLabel *m_lineCount = nullptr; // zeilanz
    QLabel *m_linesPerPage = nullptr; // lppanz
    QLabel *m_pageCount = nullptr; // pageanz
    QLabel *m_tip = nullptr;
    std::optional<TooLongLine> m_kept;
    std::optional<TooLongLine> m_pendingQuestion; // asked once the shown view has painted
    bool m_askAfterPaint = false;
};

// The print view command: shows the view until it closes; then prints, selects the
// too-long line (silent find), or runs the font dialog and shows it again.
void openPrintView(AppContext &ctx);

} // namespace quillon::printing
