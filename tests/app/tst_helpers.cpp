/*
 * Checks trimBlanks and todayFromDateText against tables of inputs and exact outputs.
 */
#include "app/Helpers.h"

#include <QTest>

using namespace quillon;

class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    void trimBlanksRemovesBlanksAndTabsAtBothEnds_data();
    void trimBlanksRemovesBlanksAndTabsAtBothEnds();
    void todayTextIsDayMonthYear_data();
    void todayTextIsDayMonthYear();
};

void TestHelpers::trimBlanksRemovesBlanksAndTabsAtBothEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("both ends") << " \tab c\t " << "ab c";
    QTest::newRow("only blanks and tabs") << " \t \t" << "";
    QTest::newRow("empty") << "" << "";
    // Line ends are kept, unlike with QString::trimmed, which would leave only the x.
    QTest::newRow("other white space stays") << "\nx\r" << "\nx\r";
}

void TestHelpers::trimBlanksRemovesBlanksAndTabsAtBothEnds()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(trimBlanks(text), trimmed);
    // The same rows go through the byte array overload; they are plain ASCII, so toLatin1 loses
    // nothing.
    QCOMPARE(trimBlanks(text.toLatin1()), trimmed.toLatin1());
}

void TestHelpers::todayTextIsDayMonthYear_data()
{
    QTest::addColumn<QString>("mmddyyyy");
    QTest::addColumn<QString>("today");
    // The month leads in the input and the day in the result: 03-07 becomes 07.03, with the
    // leading zeros kept.
    QTest::newRow("7 March 2001") << "03-07-2001" << "07.03.2001";
    QTest::newRow("31 December 1999") << "12-31-1999" << "31.12.1999";
}

void TestHelpers::todayTextIsDayMonthYear()
{
    QFETCH(QString, mmddyyyy);
    QFETCH(QString, today);
    QCOMPARE(todayFromDateText(mmddyyyy), today);
}

QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
