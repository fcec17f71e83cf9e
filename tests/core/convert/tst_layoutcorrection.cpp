/*
 * Tests CorrectToArabic and CorrectToEnglish, which rewrite text typed on the wrong keyboard
 * layout by swapping each English-layout key character for the Arabic-layout character of the same
 * key, and back. Each `_data` slot fills a row table that its paired slot reads with QFETCH.
 * Together they cover every key in both directions, digits and characters in neither layout, the
 * four keys that give two Arabic characters, and a full round trip from English to Arabic and
 * back.
 */
#include "core/convert/LayoutCorrection.h"

#include <QtTest>

// QtTest runs the private slots in the order they are declared here, calling each `_data` slot
// before its test slot.
class TestLayoutCorrection : public QObject {
    Q_OBJECT
private slots:
    void everyKey_data();
    void everyKey();
    void digitsStay();
    void lamAlefKeys_data();
    void lamAlefKeys();
    void toArabic_data();
    void toArabic();
    void toEnglish_data();
    void toEnglish();
    void englishTextComesBack_data();
    void englishTextComesBack();
};

// Each key of the two layouts: the English character and the Arabic one.
void TestLayoutCorrection::everyKey_data()
{
    // everyKey checks each row in both directions. So an Arabic value may appear only once in this
    // column, and each one must convert back to exactly its own English key.
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("arabic");
    QTest::addRow("1 `") << QStringLiteral(u"`") << QStringLiteral(u"\u0630");
    QTest::addRow("2 ~") << QStringLiteral(u"~") << QStringLiteral(u"\u0651");
    QTest::addRow("3 ]") << QStringLiteral(u"]") << QStringLiteral(u"\u062F");
    // Here the Arabic value is itself a key in the English column (row 48's key). A conversion
    // that fed its own output back into the table would chain; checking both directions catches
    // that.
    QTest::addRow("4 }") << QStringLiteral(u"}") << QStringLiteral(u">");
    QTest::addRow("5 [") << QStringLiteral(u"[") << QStringLiteral(u"\u062C");
    QTest::addRow("6 {") << QStringLiteral(u"{") << QStringLiteral(u"<");
    QTest::addRow("7 p") << QStringLiteral(u"p") << QStringLiteral(u"\u062D");
    QTest::addRow("8 P") << QStringLiteral(u"P") << QStringLiteral(u"\u061B");
    QTest::addRow("9 o") << QStringLiteral(u"o") << QStringLiteral(u"\u062E");
    QTest::addRow("10 O") << QStringLiteral(u"O") << QStringLiteral(u"\u00D7");
    QTest::addRow("11 i") << QStringLiteral(u"i") << QStringLiteral(u"\u0647");
    QTest::addRow("12 I") << QStringLiteral(u"I") << QStringLiteral(u"\u00F7");
    QTest::addRow("13 u") << QStringLiteral(u"u") << QStringLiteral(u"\u0639");
    QTest::addRow("14 U") << QStringLiteral(u"U") << QStringLiteral(u"\u2018");
    QTest::addRow("15 y") << QStringLiteral(u"y") << QStringLiteral(u"\u063A");
    QTest::addRow("16 Y") << QStringLiteral(u"Y") << QStringLiteral(u"\u0625");
    QTest::addRow("17 t") << QStringLiteral(u"t") << QStringLiteral(u"\u0641");
    QTest::addRow("18 r") << QStringLiteral(u"r") << QStringLiteral(u"\u0642");
    QTest::addRow("19 R") << QStringLiteral(u"R") << QStringLiteral(u"\u064C");
    QTest::addRow("20 e") << QStringLiteral(u"e") << QStringLiteral(u"\u062B");
    QTest::addRow("21 E") << QStringLiteral(u"E") << QStringLiteral(u"\u064F");
    QTest::addRow("22 w") << QStringLiteral(u"w") << QStringLiteral(u"\u0635");
    QTest::addRow("23 W") << QStringLiteral(u"W") << QStringLiteral(u"\u064B");
    QTest::addRow("24 q") << QStringLiteral(u"q") << QStringLiteral(u"\u0636");
    QTest::addRow("25 Q") << QStringLiteral(u"Q") << QStringLiteral(u"\u064E");
    QTest::addRow("26 '") << QStringLiteral(u"'") << QStringLiteral(u"\u0637");
    QTest::addRow("27 ;") << QStringLiteral(u";") << QStringLiteral(u"\u0643");
    QTest::addRow("28 l") << QStringLiteral(u"l") << QStringLiteral(u"\u0645");
    QTest::addRow("29 L") << QStringLiteral(u"L") << QStringLiteral(u"/");
    QTest::addRow("30 k") << QStringLiteral(u"k") << QStringLiteral(u"\u0646");
    QTest::addRow("31 K") << QStringLiteral(u"K") << QStringLiteral(u"\u060C");
    QTest::addRow("32 j") << QStringLiteral(u"j") << QStringLiteral(u"\u062A");
    QTest::addRow("33 J") << QStringLiteral(u"J") << QStringLiteral(u"\u0640");
    QTest::addRow("34 h") << QStringLiteral(u"h") << QStringLiteral(u"\u0627");
    QTest::addRow("35 H") << QStringLiteral(u"H") << QStringLiteral(u"\u0623");
    QTest::addRow("36 g") << QStringLiteral(u"g") << QStringLiteral(u"\u0644");
    QTest::addRow("37 f") << QStringLiteral(u"f") << QStringLiteral(u"\u0628");
    QTest::addRow("38 F") << QStringLiteral(u"F") << QStringLiteral(u"[");
    QTest::addRow("39 d") << QStringLiteral(u"d") << QStringLiteral(u"\u064A");
    QTest::addRow("40 D") << QStringLiteral(u"D") << QStringLiteral(u"]");
    QTest::addRow("41 s") << QStringLiteral(u"s") << QStringLiteral(u"\u0633");
    QTest::addRow("42 S") << QStringLiteral(u"S") << QStringLiteral(u"\u064D");
    QTest::addRow("43 a") << QStringLiteral(u"a") << QStringLiteral(u"\u0634");
    QTest::addRow("44 A") << QStringLiteral(u"A") << QStringLiteral(u"\u0650");
    QTest::addRow("45 /") << QStringLiteral(u"/") << QStringLiteral(u"\u0638");
    QTest::addRow("46 ?") << QStringLiteral(u"?") << QStringLiteral(u"\u061F");
    QTest::addRow("47 .") << QStringLiteral(u".") << QStringLiteral(u"\u0632");
    QTest::addRow("48 >") << QStringLiteral(u">") << QStringLiteral(u".");
    QTest::addRow("49 ,") << QStringLiteral(u",") << QStringLiteral(u"\u0648");
    QTest::addRow("50 <") << QStringLiteral(u"<") << QStringLiteral(u",");
    QTest::addRow("51 m") << QStringLiteral(u"m") << QStringLiteral(u"\u0629");
    QTest::addRow("52 M") << QStringLiteral(u"M") << QStringLiteral(u"\u2019");
    QTest::addRow("53 n") << QStringLiteral(u"n") << QStringLiteral(u"\u0649");
    QTest::addRow("54 N") << QStringLiteral(u"N") << QStringLiteral(u"\u0622");
    QTest::addRow("55 v") << QStringLiteral(u"v") << QStringLiteral(u"\u0631");
    QTest::addRow("56 V") << QStringLiteral(u"V") << QStringLiteral(u"{");
    QTest::addRow("57 c") << QStringLiteral(u"c") << QStringLiteral(u"\u0624");
    QTest::addRow("58 C") << QStringLiteral(u"C") << QStringLiteral(u"}");
    QTest::addRow("59 x") << QStringLiteral(u"x") << QStringLiteral(u"\u0621");
    QTest::addRow("60 X") << QStringLiteral(u"X") << QStringLiteral(u"\u0652");
    QTest::addRow("61 z") << QStringLiteral(u"z") << QStringLiteral(u"\u0626");
    QTest::addRow("62 Z") << QStringLiteral(u"Z") << QStringLiteral(u"~");
}

void TestLayoutCorrection::everyKey()
{
    QFETCH(QString, english);
    QFETCH(QString, arabic);
    // The forward check alone would pass even if two keys shared an Arabic value. The reverse
    // check is what proves the pairing is one-to-one.
    QCOMPARE(CorrectToArabic(english), arabic);
    QCOMPARE(CorrectToEnglish(arabic), english);
}

void TestLayoutCorrection::digitsStay()
{
    // The digit keys are not in everyKey's table, and both conversions must copy them through
    // unchanged.
    const QString digits = QStringLiteral("1234567890");
    QCOMPARE(CorrectToArabic(digits), digits);
    QCOMPARE(CorrectToEnglish(digits), digits);
}

void TestLayoutCorrection::lamAlefKeys_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("arabic");
    QTest::addColumn<QString>("backToEnglish");
    // These four keys each produce two Arabic characters, a lam followed by an alef form.
    // Converting back reads them as two separate keys. For example, T gives U+0644 U+0625, and
    // rows 36 and 16 turn that into g and Y.
    QTest::addRow("T") << QStringLiteral(u"T") << QStringLiteral(u"\u0644\u0625") << QStringLiteral(u"gY");
    QTest::addRow("G") << QStringLiteral(u"G") << QStringLiteral(u"\u0644\u0623") << QStringLiteral(u"gH");
    QTest::addRow("B") << QStringLiteral(u"B") << QStringLiteral(u"\u0644\u0622") << QStringLiteral(u"gN");
    QTest::addRow("b") << QStringLiteral(u"b") << QStringLiteral(u"\u0644\u0627") << QStringLiteral(u"gh");
}

void TestLayoutCorrection::lamAlefKeys()
{
    QFETCH(QString, english);
    QFETCH(QString, arabic);
    QFETCH(QString, backToEnglish);
    QCOMPARE(CorrectToArabic(english), arabic);
    // The round trip is therefore not the identity for these keys: one English character comes
    // back as two.
    QCOMPARE(CorrectToEnglish(arabic), backToEnglish);
    // the same Latin letter in text typed on the Arabic layout stays
    QCOMPARE(CorrectToEnglish(english), english);
}

void TestLayoutCorrection::toArabic_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // An empty input must give an empty result.
    QTest::addRow("empty") << QString() << QString();
    // The space is copied, and ';' maps to U+0643 as in row 27, so every other character is a
    // plain table lookup.
    QTest::addRow("hgsghl ugd;l") << QStringLiteral(u"hgsghl ugd;l")
                                  << QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645");
    // The b in the middle expands to two characters, so the five input characters give six output
    // characters.
    QTest::addRow("hgsbl") << QStringLiteral(u"hgsbl") << QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645");
    // each character is looked up once: } gives >, not the letter of the > key
    QTest::addRow("}") << QStringLiteral(u"}") << QStringLiteral(u">");
    // The '.' produced here is not looked up again, so it does not turn into row 47's letter.
    QTest::addRow(">") << QStringLiteral(u">") << QStringLiteral(u".");
    QTest::addRow("Z") << QStringLiteral(u"Z") << QStringLiteral(u"~");
    // None of these characters is in the table, so each is copied as it is.
    QTest::addRow("shared characters") << QStringLiteral(u" \":!@#$%^&*()-_=+|\\\r\n\t")
                                       << QStringLiteral(u" \":!@#$%^&*()-_=+|\\\r\n\t");
    // Arabic letters already in the input are copied. Only the English-layout 'h' is converted,
    // and the digit after it is kept.
    QTest::addRow("Arabic text keeps its letters") << QStringLiteral(u"\u0643\u062A\u0627\u0628 h1")
                                                   << QStringLiteral(u"\u0643\u062A\u0627\u0628 \u06271");
}

void TestLayoutCorrection::toArabic()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(CorrectToArabic(input), expected);
}

void TestLayoutCorrection::toEnglish_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addRow("empty") << QString() << QString();
    // Each Arabic letter maps back to one English key, and the space between the words is copied.
    QTest::addRow("hello world") << QStringLiteral(u"\u0627\u062B\u0645\u0645\u062E \u0635\u062E\u0642\u0645\u064A")
                                 << QStringLiteral(u"hello world");
    // These two rows show Arabic letters whose English keys are punctuation (rows 47 and 49).
    QTest::addRow("full stop") << QStringLiteral(u"\u0632") << QStringLiteral(u".");
    QTest::addRow("comma") << QStringLiteral(u"\u0648") << QStringLiteral(u",");
    // '~' is both an English key (row 2) and the Arabic value of Z (row 62). CorrectToEnglish
    // treats it as Arabic-layout output and gives Z.
    QTest::addRow("~") << QStringLiteral(u"~") << QStringLiteral(u"Z");
    // Lam-alef typed as its two separate characters gives the two keys g and h.
    QTest::addRow("lam-alef") << QStringLiteral(u"\u0644\u0627") << QStringLiteral(u"gh");
    // No Latin letter appears in the Arabic column, so CorrectToEnglish leaves every one of them
    // alone, including the lam-alef keys.
    QTest::addRow("Latin letters stay") << QStringLiteral(u"Hello TGBb") << QStringLiteral(u"Hello TGBb");
    // Characters that neither layout table lists are copied, including a character outside the BMP
    // stored as a surrogate pair.
    QTest::addRow("outside both layouts") << QStringLiteral(u"\u0660\u06A9\U0001F600 \r\n")
                                          << QStringLiteral(u"\u0660\u06A9\U0001F600 \r\n");
}

void TestLayoutCorrection::toEnglish()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(CorrectToEnglish(input), expected);
}

// Text of English-layout characters goes to Arabic and back unchanged, but
// for the lam-alef keys.
void TestLayoutCorrection::englishTextComesBack_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Every key except the four lam-alef keys, plus digits, space, CR and LF, comes back exactly.
    QTest::addRow("every key but the lam-alefs")
        << QStringLiteral(u"`~]}[{pPoOiIuUyYtrReEwWqQ';lLkKjJhHgfFdDsSaA/?.>,<mMnNvVcCxXzZ1234567890 \r\n")
        << QStringLiteral(u"`~]}[{pPoOiIuUyYtrReEwWqQ';lLkKjJhHgfFdDsSaA/?.>,<mMnNvVcCxXzZ1234567890 \r\n");
    // Each lam-alef key comes back as two keys, so four input characters become eight.
    QTest::addRow("lam-alefs") << QStringLiteral(u"bTGB") << QStringLiteral(u"ghgYgHgN");
    // In ordinary text only the T and the b change, becoming gY and gh. The comma, the digits and
    // the '!' survive the trip.
    QTest::addRow("sentence") << QStringLiteral(u"The quick brown fox, 42!")
                              << QStringLiteral(u"gYhe quick ghrown fox, 42!");
}

void TestLayoutCorrection::englishTextComesBack()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // The Arabic result is fed straight back, so a fault in either direction shows up here.
    QCOMPARE(CorrectToEnglish(CorrectToArabic(input)), expected);
}

// QTEST_APPLESS_MAIN builds a main that runs the tests without creating a QApplication. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestLayoutCorrection)
#include "tst_layoutcorrection.moc"
