// The keyed collection, the decoding of dictionary lines, the loader and the
// dictionary file the build makes.
#include "core/spell/KeyedCollection.h"
#include "core/spell/WordDictionary.h"
#include "core/text/TextFiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The dd table as published, read from its own copy, not from the program.
QList<int> publishedTable()
{
    // VELOTRA_EBCDIC_TABLE is a path given to the build; if that file cannot be read, qFatal ends
    // the whole test run.
    QFile f(QStringLiteral(VELOTRA_EBCDIC_TABLE));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", VELOTRA_EBCDIC_TABLE);
    QList<int> values;
    // Lines beginning with # are skipped. The other lines hold octal numbers separated by
    // whitespace, which simplified folds into single spaces; the split and the empty check also
    // cope with blank lines.
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith('#'))
            continue;
        for (const QByteArray& v : line.simplified().split(' '))
            if (!v.isEmpty())
                values << v.toInt(nullptr, 8);
    }
    // Exactly 256 values are required, one for each possible stored byte, as the index b in
    // decodesEveryByteByTheTable assumes.
    if (values.size() != 256)
        qFatal("the published table has %d values", int(values.size()));
    return values;
}

// A dictionary file whose lines are these texts, stored the program's way.
QByteArray storedFile(const QStringList& lines)
{
    // Lines are encoded one at a time and each gets CR LF, the line end the loader reads.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += EncodeDictionaryLine(line) + "\r\n";
    return bytes;
}

// Names are listed in the collection's index order, so the order left after Add, SetItem and Clear
// can be compared.
QStringList setNames(const KeyedCollection& set)
{
    QStringList names;
    for (qsizetype i = 0; i < set.size(); ++i)
        names << set.nameAt(i);
    return names;
}

} // namespace

class TestWordDictionary : public QObject {
    Q_OBJECT
private slots:
    void collectionStatus_data();
    void collectionStatus();
    void itemWrittenMovesToTheEnd();
    void decodesEveryByteByTheTable();
    void decodesTheNamedBytes_data();
    void decodesTheNamedBytes();
    void loader_data();
    void loader();
    void wordsPastTheLastSlotStillCount();
    void missingFileLoadsNothingAndSaysWhy();
    void generatedFile();
};

// Each row runs one operation on a collection that holds Hello -> "1" and World -> "2".
void TestWordDictionary::collectionStatus_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");  // the Boolean or the item read
    // The rows define the status values: -1 after success, 1 for an empty name, 2 for a name
    // already present in any case and 3 for a missing name. Exist of an empty name gives 3, not 1.
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("namesAfter");

    const QStringList both{"Hello", "World"};
    QTest::addRow("Add new name") << "add" << "Again" << "true" << -1 << QStringList{"Hello", "World", "Again"};
    QTest::addRow("Add same name other case") << "add" << "HELLO" << "false" << 2 << both;
    QTest::addRow("Add empty name") << "add" << "" << "false" << 1 << both;
    QTest::addRow("Item of name in other case") << "item" << "world" << "2" << -1 << both;
    QTest::addRow("Item of missing name") << "item" << "Nobody" << "" << 3 << both;
    QTest::addRow("Item of empty name") << "item" << "" << "" << 1 << both;
    QTest::addRow("Item written for missing name") << "set" << "Nobody" << "" << 3 << both;
    QTest::addRow("Item written for empty name") << "set" << "" << "" << 1 << both;
    QTest::addRow("Exist in other case") << "exist" << "hELLo" << "true" << -1 << both;
    QTest::addRow("Exist of missing name") << "exist" << "Hell" << "false" << 3 << both;
    QTest::addRow("Exist of empty name") << "exist" << "" << "false" << 3 << both;
    QTest::addRow("Count") << "count" << "" << "2" << -1 << both;
    QTest::addRow("Clear") << "clear" << "" << "" << -1 << QStringList();
}

void TestWordDictionary::collectionStatus()
{
    QFETCH(QString, op);
    QFETCH(QString, name);
    QFETCH(QString, result);
    QFETCH(int, status);
    QFETCH(QStringList, namesAfter);

    KeyedCollection c;
    QVERIFY(c.Add(QStringLiteral("Hello"), QStringLiteral("1")));
    QVERIFY(c.Add(QStringLiteral("World"), QStringLiteral("2")));
    c.Exist(QStringLiteral("missing"));  // leaves status 3: every row must set its own
    const auto boolText = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    QString got;
    // An op matching no branch leaves got empty; set and clear read nothing, so their result
    // column stays empty.
    if (op == "add")
        got = boolText(c.Add(name, QString()));
    else if (op == "item")
        got = c.Item(name);
    else if (op == "set")
        c.SetItem(name, QStringLiteral("new"));
    else if (op == "exist")
        got = boolText(c.Exist(name));
    else if (op == "count")
        got = QString::number(c.Count());
    else if (op == "clear")
        c.Clear();
    QCOMPARE(got, result);
    QCOMPARE(c.status(), status);
    QCOMPARE(setNames(c), namesAfter);
}

void TestWordDictionary::itemWrittenMovesToTheEnd()
{
    KeyedCollection c;
    c.Add(QStringLiteral("one"), QStringLiteral("1"));
    c.Add(QStringLiteral("two"), QStringLiteral("2"));
    c.Add(QStringLiteral("three"), QStringLiteral("3"));
    // SetItem finds its name without regard to case, replaces the item and moves the entry to the
    // end, keeping the stored spelling one.
    c.SetItem(QStringLiteral("ONE"), QStringLiteral("uno"));
    QCOMPARE(c.status(), -1);
    QCOMPARE(setNames(c), (QStringList{"two", "three", "one"}));
    QCOMPARE(c.Item(QStringLiteral("one")), QStringLiteral("uno"));
    QCOMPARE(c.Item(QStringLiteral("three")), QStringLiteral("3"));  // the others still find their items
    QCOMPARE(c.Item(QStringLiteral("two")), QStringLiteral("2"));
}

void TestWordDictionary::decodesEveryByteByTheTable()
{
    const QList<int> table = publishedTable();
    for (int b = 0; b < 256; ++b) {
        const QByteArray stored(1, char(b));
        const int plain = table[b];
        // Where the table gives 0x1A, the decoder yields the letter a instead of a code-page
        // character; every other value is decoded through code page 1256.
        const QString expected = plain == 0x1A ? QStringLiteral("a") : DecodeCodePage1256(QByteArray(1, char(plain)));
        QVERIFY2(DecodeDictionaryLine(stored) == expected,
                 qPrintable(QStringLiteral("stored byte 0x%1").arg(b, 2, 16, QLatin1Char('0'))));
        // Both single-byte converters are checked against the table. Mapping table[b] back to b
        // for every b requires the table to be one-to-one.
        QCOMPARE(int(EbcdicToAscii(uchar(b))), plain);
        QCOMPARE(int(AsciiToEbcdic(uchar(plain))), b);
    }
}

void TestWordDictionary::decodesTheNamedBytes_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("decoded");
    QTest::addRow("small letters") << QByteArray("\x81\x89\x91\x99\xA2\xA9") << "aijrsz";
    QTest::addRow("capitals") << QByteArray("\xC1\xC9\xD1\xD9\xE2\xE9") << "AIJRSZ";
    QTest::addRow("digits") << QByteArray("\xF0\xF9") << "09";
    QTest::addRow("space and colon") << QByteArray("\x40\x7A") << " :";
    QTest::addRow("punctuation") << QByteArray("\x4B\x6B\x7D\x60") << ".,'-";
    // Line-end bytes are decoded like any others; DecodeDictionaryLine does not strip them.
    QTest::addRow("line ends") << QByteArray("\x25\x0D") << "\n\r";
    // Stored 0x3F decodes to a, so the three bytes read as Cat.
    QTest::addRow("0x3F becomes a") << QByteArray("\xC3\x3F\xA3") << "Cat";
    QTest::addRow("empty") << QByteArray() << "";
}

void TestWordDictionary::decodesTheNamedBytes()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, decoded);
    QCOMPARE(DecodeDictionaryLine(stored), decoded);
}

void TestWordDictionary::loader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QStringList>("setNames");
    QTest::addColumn<QStringList>("wordSlots");

    const auto lines = [](const QStringList& l) { return storedFile(l); };
    // Text from the colon on is dropped, and the word goes to set 7, the set of h when a counts as
    // 0.
    QTest::addRow("hello:xyz") << lines({"hello:xyz"}) << 7 << QStringList{"hello"} << QStringList{"hello"};
    // The letter set keeps one entry per name in any case, but every line still takes a word slot.
    QTest::addRow("Hello and hello") << lines({"Hello", "hello"}) << 7 << QStringList{"Hello"}
                                     << QStringList{"Hello", "hello"};
    // A word without a Latin initial joins the set of the word before it, or set 0 when it comes
    // first.
    QTest::addRow("digit word as first line goes to A") << lines({"4th", "apple"}) << 0 << QStringList{"4th", "apple"}
                                                        << QStringList{"4th", "apple"};
    QTest::addRow("digit word follows the word before") << lines({"cat", "4th"}) << 2
                                                        << QStringList{"cat", "4th"} << QStringList{"cat", "4th"};
    QTest::addRow("Arabic word follows the word before")
        << lines({"zoo", QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627")}) << 25
        << QStringList{"zoo", QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627")}
        << QStringList{"zoo", QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627")};
    // A line starting with a colon leaves an empty word, which takes a slot and counts but joins
    // no set.
    QTest::addRow("line starting with a colon takes a slot") << lines({"bee", ":note", "bird"}) << 1
                                                             << QStringList{"bee", "bird"} << QStringList{"bee", "", "bird"};
    // Empty lines, leading or trailing, are skipped entirely.
    QTest::addRow("empty lines neither take a slot nor count") << QByteArray("\r\n\r\n") + lines({"ox"}) + "\r\n"
                                                               << 14 << QStringList{"ox"} << QStringList{"ox"};
    QTest::addRow("stored 0x3F is a") << QByteArray("\xC3\x3F\xA3\r\n") << 2 << QStringList{"Cat"} << QStringList{"Cat"};
    // The last line is read even without CR LF.
    QTest::addRow("last line without line end") << QByteArray("\x86\x96\xA7") << 5 << QStringList{"fox"}
                                                << QStringList{"fox"};
}

void TestWordDictionary::loader()
{
    QFETCH(QByteArray, file);
    QFETCH(int, letter);
    QFETCH(QStringList, setNames);
    QFETCH(QStringList, wordSlots);

    QTemporaryDir dir;
    // The dictionary file is written under a temporary directory that is removed when dir goes out
    // of scope.
    const QString path = dir.filePath(QStringLiteral("vltrspl.dat"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();

    WordDictionary d;
    // isLoaded turns true on Load and, as the missing-file test shows, also after a failed one.
    QVERIFY(!d.isLoaded());
    QVERIFY(d.Load(path));
    QVERIFY(d.isLoaded());
    // The global qualifier reaches the helper, which the fetched QStringList of the same name
    // hides here.
    QCOMPARE(::setNames(d.letterSet(letter)), setNames);
    QCOMPARE(QStringList(d.words().begin(), d.words().end()), wordSlots);
    // wordCount counts slots, including the empty one left by a colon line.
    QCOMPARE(d.wordCount(), int(wordSlots.size()));
    int inSets = 0;
    for (int k = 0; k < WordDictionary::kLetters; ++k)
        inSets += int(d.letterSet(k).size());
    QCOMPARE(inSets, int(setNames.size()));  // no word went into another set
}

void TestWordDictionary::wordsPastTheLastSlotStillCount()
{
    QByteArray file;
    const QByteArray word = EncodeDictionaryLine(QStringLiteral("w")) + "\r\n";
    // Every slot is filled with the same word, so the one extra line, wz, lies past the last slot.
    // It still counts and enters set 22, the set of w, but words() stays at kWordSlots entries.
    for (int i = 0; i < WordDictionary::kWordSlots; ++i)
        file += word;
    file += EncodeDictionaryLine(QStringLiteral("wz")) + "\r\n";
    WordDictionary d;
    d.ReadDictionaryBytes(file);
    QCOMPARE(d.wordCount(), int(WordDictionary::kWordSlots) + 1);
    QCOMPARE(qsizetype(d.words().size()), WordDictionary::kWordSlots);
    QVERIFY(d.contains(22, QStringLiteral("wz")));  // in its set, though in no slot
}

void TestWordDictionary::missingFileLoadsNothingAndSaysWhy()
{
    QTemporaryDir dir;
    WordDictionary d;
    // A missing file makes Load return false, yet the dictionary is marked loaded, with readable
    // false, an error text and no words. A zero-length file is refused the same way, on the same
    // object.
    QVERIFY(!d.Load(dir.filePath(QStringLiteral("none.dat"))));
    QVERIFY(d.isLoaded());
    QVERIFY(!d.readable());
    QVERIFY(!d.error().isEmpty());
    QCOMPARE(d.wordCount(), 0);

    QFile empty(dir.filePath(QStringLiteral("empty.dat")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(!d.Load(empty.fileName()));
    QVERIFY(!d.readable());
}

void TestWordDictionary::generatedFile()
{
    // VELOTRA_DICTIONARY_FILE is the path of the file the build makes; its name is shown if it
    // cannot be opened.
    QFile f(QStringLiteral(VELOTRA_DICTIONARY_FILE));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));  // every line ends in CR LF, no lone LF
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));  // and no lone CR

    WordDictionary d;
    QVERIFY(d.Load(f.fileName()));
    // The count must stay below kWordSlots so that no word falls outside the slots.
    QVERIFY2(d.wordCount() > 60000 && d.wordCount() < int(WordDictionary::kWordSlots),
             qPrintable(QString::number(d.wordCount())));
    QSet<QString> seen;
    int previousLetter = 0;
    for (const QString& word : d.words()) {
        // Only ASCII letters are allowed, so no word holds an apostrophe, a digit or a non-Latin
        // letter.
        QVERIFY2(!word.isEmpty() && std::all_of(word.cbegin(), word.cend(), [](QChar c) {
                     return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
                 }),
                 qPrintable(word));
        // Words are grouped A to Z, and each lower-cased word appears once, so the
        // case-insensitive sets lose nothing.
        const int letter = LetterIndex(word, -1);
        QVERIFY2(letter >= previousLetter, qPrintable(word));  // grouped A to Z
        previousLetter = letter;
        QVERIFY2(!seen.contains(word.toLower()), qPrintable(word));  // each word once, in any case
        seen.insert(word.toLower());
    }
    // So every letter's words sit where the suggestion search looks for them.
    for (int k = 0; k < WordDictionary::kLetters; ++k) {
        // letterSlots gives the first index and the count of a letter's run in words(). Both ends
        // must lie in that letter's group, and no group may be empty.
        const auto [first, size] = d.letterSlots(k);
        QVERIFY(size > 0);
        QCOMPARE(LetterIndex(d.words()[std::size_t(first)], -1), k);
        QCOMPARE(LetterIndex(d.words()[std::size_t(first + size - 1)], -1), k);
    }
    for (const char* word : {"the", "hello", "world", "spelling", "Monday"})
        QVERIFY2(d.contains(LetterIndex(QString::fromLatin1(word), 0), QString::fromLatin1(word)), word);
    // John's is absent from set 9, the set of j, since no stored word holds an apostrophe.
    QVERIFY(!d.contains(9, QStringLiteral("John's")));
}

QTEST_GUILESS_MAIN(TestWordDictionary)
#include "tst_worddictionary.moc"
