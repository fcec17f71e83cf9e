// The favourites list: adding, its file format and the completion of a phrase.
#include "core/memory/Favourites.h"
#include "core/text/TextFiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Tests AddFavourite, the list file format, reading of broken files and CompleteFavourite. Each
// _data slot feeds rows to the slot of the same name.
class TestFavouritesFile : public QObject {
    Q_OBJECT
private slots:
    void add_data();
    void add();
    void addKeepsTheListSorted();
    void roundTrip_data();
    void roundTrip();
    void fileBytes();
    void read_data();
    void read();
    void hostileFiles_data();
    void hostileFiles();
    void complete_data();
    void complete();
    void completeMatchesALinearSearch();
};

void TestFavouritesFile::add_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("after");
    const QStringList some{"apple", "good MORNING", "zebra"};
    // Sorting ignores case, so Banana goes between apple and good MORNING.
    QTest::addRow("new sentence sorted in") << some << "Banana" << int(AddResult::Added)
                                            << QStringList{"apple", "Banana", "good MORNING", "zebra"};
    // A duplicate found ignoring case returns Duplicate and leaves the list unchanged.
    QTest::addRow("duplicate ignoring case") << some << "Good morning" << int(AddResult::Duplicate) << some;
    // The text is trimmed before the duplicate check.
    QTest::addRow("duplicate after trimming") << some << "  zebra  " << int(AddResult::Duplicate) << some;
    QTest::addRow("two lines joined without a space") << QStringList() << "line1\r\nline2" << int(AddResult::Added)
                                                      << QStringList{"line1line2"};
    // Line breaks are removed before trimming, so the spaces on both sides of the break meet: " a
    // \r\n b " becomes "a  b".
    QTest::addRow("spaces inside, around a removed line break, kept") << QStringList() << " a \r\n b " << int(AddResult::Added)
                                                               << QStringList{"a  b"};
    QTest::addRow("no space left at the end") << QStringList() << "a \r\n" << int(AddResult::Added) << QStringList{"a"};
    // Text that is blank after cleaning returns Empty and leaves the list alone.
    QTest::addRow("blank") << some << "   " << int(AddResult::Empty) << some;
    QTest::addRow("line breaks only") << some << "\r\n\r\n" << int(AddResult::Empty) << some;
    // The limit is 250 characters after cleaning: 250 are added, and 251 return TooLong with the
    // list unchanged.
    QTest::addRow("250 characters added") << QStringList() << QString(250, u'x') << int(AddResult::Added)
                                          << QStringList{QString(250, u'x')};
    QTest::addRow("251 characters refused") << QStringList() << QString(251, u'x') << int(AddResult::TooLong)
                                            << QStringList();
    // Length is measured after the line break is removed, so 250 x followed by CR LF is still
    // added.
    QTest::addRow("250 characters and a line break") << QStringList() << QString(250, u'x') + "\r\n"
                                                         << int(AddResult::Added) << QStringList{QString(250, u'x')};
    // a list file may hold entries out of their case order; the duplicate is still found
    QTest::addRow("duplicate among unsorted file entries") << QStringList{"b", "A", "a"} << "B"
                                                           << int(AddResult::Duplicate) << QStringList{"b", "A", "a"};
}

void TestFavouritesFile::add()
{
    QFETCH(QStringList, list);
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QStringList, after);
    // position is checked only for Added, where it must point at the cleaned text that
    // FavouriteText gives.
    qsizetype position = -1;
    // Both sides are cast to int because the data rows store AddResult as an int.
    QCOMPARE(int(AddFavourite(list, text, &position)), result);
    QCOMPARE(list, after);
    if (result == int(AddResult::Added))
        QCOMPARE(list.at(position), FavouriteText(text));
}

void TestFavouritesFile::addKeepsTheListSorted()
{
    QStringList list;
    // Words go in out of order, with mixed case, a non-Latin word and a leading digit. The list
    // must equal a sort by case-folded text, so each insertion lands at its case-folded place.
    const QStringList words{"delta", "Alpha", "charlie", "Bravo", "echo", "ALPHA2", "\u0633\u0644\u0627\u0645", "1 two"};
    for (const QString& w : words)
        QCOMPARE(AddFavourite(list, w), AddResult::Added);
    QStringList sorted = words;
    // QString's operator< compares code units, so "1 two" sorts before the letters and the
    // non-Latin word after them.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.toCaseFolded() < b.toCaseFolded();
    });
    QCOMPARE(list, sorted);
}

void TestFavouritesFile::roundTrip_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("readBack");
    // A comma does not split a line: each line holds one entry.
    QTest::addRow("sentence with a comma stays one entry") << QStringList{"Hello, world", "ok"}
                                                           << QStringList{"Hello, world", "ok"};
    // Blank and empty entries are dropped when the list is written.
    QTest::addRow("blank entries not written") << QStringList{"a", "   ", "", "b"} << QStringList{"a", "b"};
    // Reading sorts the entries ignoring case.
    QTest::addRow("read back sorted") << QStringList{"zeta", "Alpha", "beta"} << QStringList{"Alpha", "beta", "zeta"};
    QTest::addRow("Arabic and Latin") << QStringList{"\u0634\u0643\u0631\u0627 \u062C\u0632\u064A\u0644\u0627", "thanks"}
                                      << QStringList{"thanks", "\u0634\u0643\u0631\u0627 \u062C\u0632\u064A\u0644\u0627"};
    // Unlike AddFavourite, writing and reading keep inner and outer spaces.
    QTest::addRow("inner and outer spaces kept") << QStringList{"  two  spaces "} << QStringList{"  two  spaces "};
    // Reading does not remove entries that differ only in case.
    QTest::addRow("duplicates in the file kept") << QStringList{"same", "SAME"} << QStringList{"same", "SAME"};
    QTest::addRow("empty list") << QStringList() << QStringList();
}

void TestFavouritesFile::roundTrip()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, readBack);
    QTemporaryDir dir;
    const QString path = dir.filePath("list.lpf");
    QString error;
    // error receives the reason on failure and is printed.
    QVERIFY2(WriteFavouritesFile(path, entries, &error), qPrintable(error));
    const FavouritesFile file = ReadFavouritesFile(path);
    QCOMPARE(file.error, QString());
    QCOMPARE(file.entries, readBack);
}

// One entry a line, each ended by CR LF, nothing before or after.
void TestFavouritesFile::fileBytes()
{
    QCOMPARE(FavouritesFileBytes({"one", "two"}), QByteArray("one\r\ntwo\r\n"));
    // An entry of only spaces writes nothing.
    QCOMPARE(FavouritesFileBytes({" ", "x"}), QByteArray("x\r\n"));
    QCOMPARE(FavouritesFileBytes({}), QByteArray());
    // Text is written as UTF-8, as the expected bytes of the single character show.
    QCOMPARE(FavouritesFileBytes({"\u0633"}), QByteArray("\xD8\xB3\r\n"));
}

void TestFavouritesFile::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    // Blank lines, including lines of only spaces, are skipped on read.
    QTest::addRow("blank lines skipped") << QByteArray("a\r\n\r\n   \r\nb\r\n") << QStringList{"a", "b"};
    // Bare LF ends also split lines, and the entries come back sorted.
    QTest::addRow("LF line ends") << QByteArray("b\na\n") << QStringList{"a", "b"};
    QTest::addRow("last line without its line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // A list in Windows-1256 is read into Unicode, and its entry sorts after "hi".
    QTest::addRow("Windows-1256 list") << QByteArray("\xD3\xE1\xC7\xE3\r\nhi\r\n")
                                       << QStringList{"hi", "\u0633\u0644\u0627\u0645"};
    // The byte-order mark is removed and does not stay in the first entry.
    QTest::addRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBFok\r\n") << QStringList{"ok"};
    QTest::addRow("empty file") << QByteArray() << QStringList();
}

void TestFavouritesFile::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    const FavouritesFile file = DecodeFavouritesFile(bytes);
    QCOMPARE(file.error, QString());
    QCOMPARE(file.entries, entries);
}

// A broken or hostile list is refused, or its unusable lines are left out and
// counted, never taken whole into the window.
void TestFavouritesFile::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("linesTooLong");
    // 4096 bytes from a fixed formula, with a NUL at index 100, make a file that must be refused.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i * 37 + 11));
    binary[100] = '\0';
    QTest::addRow("binary bytes") << binary << true << QStringList() << 0;
    // 900000 lines of 12 bytes make 10,800,000 bytes. The file is refused whole: no entries and no
    // lines counted.
    QTest::addRow("10 MB of sentences") << QByteArray("a sentence\r\n").repeated(900000) << true << QStringList() << 0;
    // prepend gives "y\r\n" plus 999998 x, which is 1000001 bytes. left cuts this to exactly
    // 1000000, which is accepted. Its line of 999997 x is counted as too long.
    QTest::addRow("exactly 1000000 bytes") << QByteArray(999998, 'x').prepend("y\r\n").left(1000000) << false
                                           << QStringList{"y"} << 1;
    // A line of 100,000 characters is skipped and counted, and the lines around it are kept.
    QTest::addRow("a line of 100,000 characters") << QByteArray("ok\r\n") + QByteArray(100000, 'x') + "\r\nfine\r\n"
                                                  << false << QStringList{"fine", "ok"} << 1;
    // 251 characters exceed the limit and are counted. The last line, 250 y with no line end, is
    // kept.
    QTest::addRow("a line of 251 characters") << QByteArray(251, 'x') + "\r\n" + QByteArray(250, 'y') << false
                                              << QStringList{QString(250, u'y')} << 1;
}

void TestFavouritesFile::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    QFETCH(QStringList, entries);
    QFETCH(int, linesTooLong);
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.lpf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const FavouritesFile file = ReadFavouritesFile(path);
    // A refused file is shown by a non-empty error.
    QCOMPARE(!file.error.isEmpty(), refused);
    QCOMPARE(file.entries, entries);
    QCOMPARE(file.linesTooLong, linesTooLong);
}

void TestFavouritesFile::complete_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("expected");
    const QStringList hello{"hello world", "help"};
    // Completion returns the first entry in sorted order that starts with the phrase, ignoring
    // case.
    QTest::addRow("he completes to the first in order") << hello << "he" << "hello world";
    QTest::addRow("help matches itself") << hello << "help" << "help";
    QTest::addRow("ignoring case") << hello << "HEL" << "hello world";
    QTest::addRow("no match") << hello << "hex" << "";
    // A phrase longer than every entry completes nothing.
    QTest::addRow("longer than every favourite") << hello << "hello world!" << "";
    // An empty phrase returns empty, not the first entry.
    QTest::addRow("empty phrase completes nothing") << hello << "" << "";
    QTest::addRow("Arabic") << QStringList{"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645"}
                            << "\u0633\u0644" << "\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645";
    // Sorted ignoring case, Abc comes first of the three, and its own spelling is returned.
    QTest::addRow("first of several, mixed case") << QStringList{"Abc", "abd", "ABE"} << "ab" << "Abc";
}

void TestFavouritesFile::complete()
{
    QFETCH(QStringList, list);
    QFETCH(QString, phrase);
    QFETCH(QString, expected);
    // CompleteFavourite searches a sorted list, so each row's list is sorted first.
    SortFavourites(list);
    QCOMPARE(CompleteFavourite(list, phrase), expected);
}

// The binary search finds what a walk from the top of the list finds, on
// generated lists with many shared prefixes and mixed case.
void TestFavouritesFile::completeMatchesALinearSearch()
{
    // The fixed seed gives the same lists and phrases on every run.
    QRandomGenerator random(42);
    // A few letters with upper- and lower-case pairs make many shared prefixes.
    const QString letters = QStringLiteral("aAbB \u0633\u00E9\u00C9");
    const auto make = [&](int maxLength) {
        QString s;
        const int length = 1 + random.bounded(maxLength);
        for (int i = 0; i < length; ++i)
            s += letters.at(random.bounded(letters.size()));
        return s;
    };
    for (int round = 0; round < 20; ++round) {
        QStringList list;
        // Lists are built through AddFavourite, so they stay sorted and hold no case-insensitive
        // duplicates. A duplicate is not added, so a list may hold fewer than 300 entries.
        for (int i = 0; i < 300; ++i)
            AddFavourite(list, make(6));
        for (int i = 0; i < 200; ++i) {
            const QString phrase = make(4);
            QString linear;
            // The reference is the first entry in list order that starts with the phrase ignoring
            // case. The binary search must return this same entry, not just any match.
            for (const QString& entry : list)
                if (entry.startsWith(phrase, Qt::CaseInsensitive)) {
                    linear = entry;
                    break;
                }
            QCOMPARE(CompleteFavourite(list, phrase), linear);
        }
    }
}

// No QCoreApplication is created, since these tests use none.
QTEST_APPLESS_MAIN(TestFavouritesFile)
#include "tst_favouritesfile.moc"
