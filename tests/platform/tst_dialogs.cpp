/*
 * Checks two pure conversions behind the dialogs, without opening a window. decodeMessageStyle
 * splits one style number into buttons, default answer, escape answer and icon; nameFiltersFrom
 * turns a text of descriptions and patterns separated by bars into a list of file dialog filters.
 * Both are driven by tables of rows, many of them for odd or incomplete input.
 */
#include "platform/Dialogs.h"
#include "platform/Host.h"

#include <QTest>

using namespace quillon::platform;

// Needed so that the icon can be a column of the test table.
Q_DECLARE_METATYPE(quillon::platform::MessageIcon)

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void messageStyle_data();
    void messageStyle();
    void nameFilters_data();
    void nameFilters();
};

// A style is a sum of a button set, an icon and a default position: 307 is 3 for Yes No Cancel, 48
// for the exclamation icon and 256 for the second button as default. The answers are listed in
// button order, with the numbers 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes and 7 No.
void TestDialogs::messageStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<int>("escapeAnswer");
    QTest::addColumn<MessageIcon>("icon");

    using L = QList<int>;
    using I = MessageIcon;
    // Buttons alone.
    QTest::newRow("0 OK") << 0 << L{1} << 1 << 1 << I::None;
    QTest::newRow("1 OK Cancel") << 1 << L{1, 2} << 1 << 2 << I::None;
    // In these rows the escape answer is the last button of the set, so closing a box without
    // Cancel counts as Ignore here and as No for style 4.
    QTest::newRow("2 Abort Retry Ignore") << 2 << L{3, 4, 5} << 3 << 5 << I::None;
    QTest::newRow("3 Yes No Cancel") << 3 << L{6, 7, 2} << 6 << 2 << I::None;
    QTest::newRow("4 Yes No") << 4 << L{6, 7} << 6 << 7 << I::None;
    QTest::newRow("5 Retry Cancel") << 5 << L{4, 2} << 4 << 2 << I::None;
    // Icons added to buttons.
    QTest::newRow("16 critical") << 16 << L{1} << 1 << 1 << I::Critical;
    QTest::newRow("32+4 question") << 36 << L{6, 7} << 6 << 7 << I::Question;
    QTest::newRow("48+1 exclamation") << 49 << L{1, 2} << 1 << 2 << I::Exclamation;
    QTest::newRow("64+3 information") << 67 << L{6, 7, 2} << 6 << 2 << I::Information;
    // Default button second or third.
    QTest::newRow("256+4 default No") << 260 << L{6, 7} << 7 << 7 << I::None;
    QTest::newRow("256+1 default Cancel") << 257 << L{1, 2} << 2 << 2 << I::None;
    QTest::newRow("512+3 default Cancel") << 515 << L{6, 7, 2} << 2 << 2 << I::None;
    QTest::newRow("512+2 default Ignore") << 514 << L{3, 4, 5} << 5 << 5 << I::None;
    QTest::newRow("256+48+3 default No, exclamation") << 307 << L{6, 7, 2} << 7 << 2 << I::Exclamation;
    // 512 asks for the third button, but Yes No has two, so the default falls back to the first
    // and not to the nearest one.
    QTest::newRow("512+32+4: no third button, first is default") << 548 << L{6, 7} << 6 << 7 << I::Question;
    QTest::newRow("256+0: no second button, OK is default") << 256 << L{1} << 1 << 1 << I::None;
}

void TestDialogs::messageStyle()
{
    QFETCH(int, style);
    QFETCH(QList<int>, answers);
    QFETCH(int, defaultAnswer);
    QFETCH(int, escapeAnswer);
    QFETCH(MessageIcon, icon);
    const MessageBoxLayout layout = decodeMessageStyle(style);
    QCOMPARE(layout.answers, answers);
    QCOMPARE(layout.defaultAnswer, defaultAnswer);
    QCOMPARE(layout.escapeAnswer, escapeAnswer);
    QCOMPARE(layout.icon, icon);
}

void TestDialogs::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one pair") << QStringLiteral("Text files|*.txt") << QStringList{"Text files (*.txt)"};
    // The description is kept as it is and the patterns are added after it, even if it names some
    // already. Semicolons between patterns become blanks.
    QTest::newRow("description already names its patterns")
        << QStringLiteral("Text files (*.txt)|*.txt;*.ini|All|*.*")
        << QStringList{"Text files (*.txt) (*.txt *.ini)", "All (*.*)"};
    QTest::newRow("blanks around patterns and descriptions")
        << QStringLiteral(" Batch | *.bat ; *.cmd |Any|*")
        << QStringList{"Batch (*.bat *.cmd)", "Any (*)"};
    // Three parts make one pair and a description left over, which gets the pattern *.
    QTest::newRow("description without patterns lists everything")
        << QStringLiteral("All|*.*|Everything") << QStringList{"All (*.*)", "Everything (*)"};
    // This also splits into three parts, but the last one is empty and so makes no entry, unlike
    // "Everything" in the row above.
    QTest::newRow("a closing bar adds nothing")
        << QStringLiteral("Text|*.txt|") << QStringList{"Text (*.txt)"};
    QTest::newRow("a lone bar adds nothing") << QStringLiteral("|") << QStringList();
}

void TestDialogs::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(nameFiltersFrom(filter), expected);
}

QTEST_APPLESS_MAIN(TestDialogs)
#include "tst_dialogs.moc"
