#include <QTest>
class TestPrintView : public QObject { Q_OBJECT };
QTEST_MAIN(TestPrintView)
#include "tst_printview.moc"
