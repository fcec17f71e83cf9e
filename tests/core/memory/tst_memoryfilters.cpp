// The filters of the Paste commands.
#include "core/memory/MemoryFilters.h"

#include <QtTest>

// Each _data slot fills a table with one row per case, and the slot of the same name runs once per
// row, fetches its columns by name and compares the filter's output.
class TestMemoryFilters : public QObject {
    Q_OBJECT
private slots:
    void textWithout_data();
    void textWithout();
    void lettersAndDigits_data();
    void lettersAndDigits();
};

void TestMemoryFilters::textWithout_data()
{
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");
    QTest::addRow("a-b-a without a") << "a-b-a" << "a" << "-b-";
    QTest::addRow("case-sensitive") << "Aa aA" << "a" << "A A";
    QTest::addRow("empty selection leaves it") << "a-b-a" << "" << "a-b-a";
    // Occurrences are removed without overlap, scanning left to right. In "aaaa" the "aa" at 0
    // goes and then the one at 2, leaving nothing. In "aaa" only the first goes, so one "a" is
    // left.
    QTest::addRow("longer selection, no overlap") << "aaaa" << "aa" << "";
    QTest::addRow("overlapping occurrences, left to right") << "aaa" << "aa" << "a";
    // The selection is matched as a whole string, so CR LF is removed as a pair and the two lines
    // are joined.
    QTest::addRow("line break as the selection") << "one\r\ntwo\r\n" << "\r\n" << "onetwo";
    QTest::addRow("Arabic") << QStringLiteral("\u0633\u0644\u0627\u0645 \u0633\u0644\u0627\u0645") << QStringLiteral("\u0633\u0644") << QStringLiteral("\u0627\u0645 \u0627\u0645");
}

void TestMemoryFilters::textWithout()
{
    QFETCH(QString, memory);
    QFETCH(QString, selection);
    QFETCH(QString, expected);
    QCOMPARE(TextWithout(memory, selection), expected);
}

void TestMemoryFilters::lettersAndDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("digits");
    // Both filters keep the ordinary space. Removing 123 and the comma leaves two spaces between
    // Salam and ok, and the digits keep the spaces on each side of 123.
    QTest::addRow("Salam 123, ok!") << "Salam 123, ok!" << "Salam  ok" << " 123 ";
    QTest::addRow("tab, CR and LF kept") << "a\t1\r\n2b" << "a\t\r\nb" << "\t1\r\n2";
    // the first and last letters of both Arabic ranges; the fatha (U+064E) and the tatweel (U+0640) dropped
    QTest::addRow("Arabic letters, diacritics dropped")
        << QStringLiteral("\u0621\u063A\u0641\u064A\u064E\u0640x") << QStringLiteral("\u0621\u063A\u0641\u064Ax") << "";
    // Only ASCII digits count as digits, and Arabic-Indic digits are not letters either, so they
    // vanish from both outputs.
    QTest::addRow("Arabic-Indic digits dropped") << QStringLiteral("\u0661\u0662 12") << " " << " 12";
    QTest::addRow("accented Latin letters dropped") << QStringLiteral("caf\u00E9 \u00C9t\u00E9") << "caf t" << " ";
    QTest::addRow("punctuation and symbols dropped") << "#@!?.,;:-_()[]{}<>+=*/\\|~`'\"$%^&" << "" << "";
    QTest::addRow("no-break space is not a space") << QStringLiteral("a\u00A0b 1\u00A02") << "ab " << " 12";
    QTest::addRow("empty") << "" << "" << "";
}

void TestMemoryFilters::lettersAndDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, letters);
    QFETCH(QString, digits);
    QCOMPARE(LettersOnly(text), letters);
    QCOMPARE(DigitsOnly(text), digits);
}

QTEST_APPLESS_MAIN(TestMemoryFilters)
#include "tst_memoryfilters.moc"
