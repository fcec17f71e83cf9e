// The checker's pure parts: cleaning, checking, suggestions, whole-word replacement.
#include "core/spell/SpellCheck.h"
#include "core/spell/WordDictionary.h"

#include <QtTest>

namespace {

// A dictionary read from these words, one a line, in the given order.
WordDictionary dictionaryOf(const QStringList& words)
{
    // Each word is stored in the dictionary's own encoding and given a CR LF line end, so the test
    // dictionary goes through the same reader as a file on disk. The order given decides each
    // word's letter group.
    QByteArray bytes;
    for (const QString& w : words)
        bytes += EncodeDictionaryLine(w) + "\r\n";
    WordDictionary d;
    d.ReadDictionaryBytes(bytes);
    return d;
}

// An Arabic word, used where a word has no Latin initial letter.
const QString kArabicWord = QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627");

} // namespace

class TestSpellCheck : public QObject {
    Q_OBJECT
private slots:
    void cleaning_data();
    void cleaning();
    void wordsOfText_data();
    void wordsOfText();
    void incorrectWords_data();
    void incorrectWords();
    void add2list_data();
    void add2list();
    void threshold_data();
    void threshold();
    void suggestionPass_data();
    void suggestionPass();
    void passesFallThrough_data();
    void passesFallThrough();
    void statusTexts_data();
    void statusTexts();
    void wholeWordReplace_data();
    void wholeWordReplace();
};

void TestSpellCheck::cleaning_data()
{
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("cleaned");
    QTest::addRow("Hello,") << "Hello," << "Hello";
    QTest::addRow("world!") << "world!" << "world";
    QTest::addRow("don't") << "don't" << "don't";
    // An apostrophe stays inside a word such as don't, but the endings 's, 've, 'll and 'm are cut
    // off together with it, as the rows below show too.
    QTest::addRow("John's") << "John's" << "John";
    QTest::addRow("e.g.") << "e.g." << "eg";
    QTest::addRow("a.b.c") << "a.b.c" << "abc";
    // &H followed only by hexadecimal digits, in either case, is removed whole. &H alone, or with
    // any non-hex character after it, is kept as typed.
    QTest::addRow("&HFF") << "&HFF" << "";
    QTest::addRow("&Hff") << "&Hff" << "";
    QTest::addRow("&H alone") << "&H" << "&H";
    QTest::addRow("&HFG") << "&HFG" << "&HFG";
    // A slash, a hyphen, a tab and a lone LF each become a space, which stays inside the cleaned
    // piece.
    QTest::addRow("a/b keeps an inner space") << "a/b" << "a b";
    QTest::addRow("(word);") << "(word);" << "word";
    QTest::addRow("I've we'll I'm") << "I've" << "I";
    QTest::addRow("we'll") << "we'll" << "we";
    QTest::addRow("I'm") << "I'm" << "I";
    QTest::addRow("web address") << "http://example.com" << "examplecom";
    QTest::addRow("dot inside http://") << "ht.tp://x" << "x";
    QTest::addRow("comma made 's after the dots went") << "it'.s" << "it";
    // Brackets, and a plus sign between them, do not give one space each: three brackets, or
    // bracket plus bracket, leave two spaces.
    QTest::addRow("three brackets leave two spaces") << "a(((b" << "a  b";
    QTest::addRow("plus between brackets") << "a(+(b" << "a  b";
    // Digits and signs are dropped, so a piece made of nothing but them cleans to empty.
    QTest::addRow("digits and signs") << "1+2=3!" << "";
    QTest::addRow("word with digits") << "abc123" << "abc";
    QTest::addRow("quoted") << "\"yes\"" << "yes";
    QTest::addRow("tab and lone LF inside") << "a\tb\nc" << "a b c";
    QTest::addRow("hyphenated") << "well-known" << "well known";
    QTest::addRow("plain word") << "plain" << "plain";
}

void TestSpellCheck::cleaning()
{
    QFETCH(QString, piece);
    QFETCH(QString, cleaned);
    QCOMPARE(CleanSpellingWord(piece), cleaned);
}

void TestSpellCheck::wordsOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addRow("Hello, world!") << "Hello, world!" << QStringList{"Hello", "world"};
    // SpellingWords splits on every single space and cleans each piece. A double space therefore
    // yields an empty word, and pieces that clean to nothing stay as empty entries, one entry per
    // piece.
    QTest::addRow("two spaces leave an empty word") << "a  b" << QStringList{"a", "", "b"};
    // CR LF counts as one separator, not two.
    QTest::addRow("CR LF is a space") << "one\r\ntwo" << QStringList{"one", "two"};
    QTest::addRow("only digits and punctuation") << "12, 3.4 !" << QStringList{"", "", ""};
}

void TestSpellCheck::wordsOfText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(SpellingWords(text), words);
}

void TestSpellCheck::incorrectWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("wrong");
    QTest::addRow("Hello, world!") << "Hello, world!" << QStringList();
    // Unknown words come out in the order of their first appearance; known words such as zebra and
    // world are skipped.
    QTest::addRow("unknown words in order") << "zebra helo world wrold" << QStringList{"helo", "wrold"};
    // Repeats are found without regard to case, and the spelling seen first is the one listed.
    QTest::addRow("listed once, first case kept") << "Helo helo HELO" << QStringList{"Helo"};
    QTest::addRow("case does not matter for the lookup") << "HELLO World" << QStringList();
    QTest::addRow("digits and punctuation only") << "12, 3.4 ! &HFF" << QStringList();
    // A word without a Latin initial is looked up in the group of the word before it, or in A when
    // it comes first. The Arabic word is stored in the Z group, so only the row after zebra finds
    // it.
    QTest::addRow("Arabic word first is looked up under A") << kArabicWord + " zebra" << QStringList{kArabicWord};
    QTest::addRow("Arabic word after a Z word is found") << "zebra " + kArabicWord << QStringList();
    QTest::addRow("Arabic word after an A word is not") << "apple " + kArabicWord << QStringList{kArabicWord};
    QTest::addRow("possessive of a known word") << "world's" << QStringList();
    // The slash becomes an inner space and the cleaned piece is looked up as one word, so it is
    // reported as hello world.
    QTest::addRow("inner space kept in the word") << "hello/world" << QStringList{"hello world"};
}

void TestSpellCheck::incorrectWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, wrong);
    // the Arabic word stands in the Z group, after zebra
    const WordDictionary d = dictionaryOf({"apple", "hello", "world", "zebra", kArabicWord});
    QCOMPARE(CheckSpelling(text, d), wrong);
}

void TestSpellCheck::add2list_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");
    // Add2list trims first and skips what is then empty. It accepts up to 250 characters and
    // ignores any later word equal to a listed one without regard to case, keeping the first
    // spelling.
    QTest::addRow("trimmed") << QStringList{"  word "} << QStringList{"word"};
    QTest::addRow("empty and spaces") << QStringList{"", "   "} << QStringList();
    QTest::addRow("250 characters fit") << QStringList{QString(250, u'x')} << QStringList{QString(250, u'x')};
    QTest::addRow("251 characters do not") << QStringList{QString(251, u'x')} << QStringList();
    QTest::addRow("case repeats") << QStringList{"Word", "WORD", "word", "other"} << QStringList{"Word", "other"};
}

void TestSpellCheck::add2list()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    WordList list;
    for (const QString& w : added)
        list.Add2list(w);
    QCOMPARE(list.words(), listed);
}

void TestSpellCheck::threshold_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<QList<int>>("forLengths1To12");
    // The rows equal the length times the pass factor, rounded to the nearest integer and never
    // below 2. In pass 1, length 6 gives 4.8, so 5, and length 2 gives 1.6, raised to 2. In pass
    // 3, length 5 gives 3.5, so 4.
    QTest::addRow("pass 1, f 0.8") << 1 << QList<int>{2, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10};
    QTest::addRow("pass 2, f 0.6") << 2 << QList<int>{2, 2, 2, 2, 3, 4, 4, 5, 5, 6, 7, 7};
    QTest::addRow("pass 3, f 0.7") << 3 << QList<int>{2, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8};
}

void TestSpellCheck::threshold()
{
    QFETCH(int, pass);
    QFETCH(QList<int>, forLengths1To12);
    QList<int> got;
    for (int length = 1; length <= 12; ++length)
        got << SuggestionThreshold(length, SuggestionFactor(pass));
    QCOMPARE(got, forLengths1To12);
}

void TestSpellCheck::suggestionPass_data()
{
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QStringList>("suggestions");

    // Case is ignored when comparing, but the dictionary's spelling is returned; tall and tree are
    // too far from teh.
    QTest::addRow("teh finds the") << QStringList{"tall", "the", "tree"} << "teh" << 1 << QStringList{"the"};
    QTest::addRow("Teh in capitals finds the") << QStringList{"the"} << "TEH" << 1 << QStringList{"the"};
    // A dictionary word that contains the typed word, or is contained in it, is suggested only
    // when the lengths differ by at most two. Catalog and scatter are four letters longer, and
    // inform is four shorter.
    QTest::addRow("containing words within two letters")
        << QStringList{"cat", "catalog", "cats", "catty", "scatter"} << "cat" << 1 << QStringList{"cat", "cats", "catty"};
    QTest::addRow("contained words within two letters") << QStringList{"in", "inform", "information"}
                                                        << "informatio" << 1 << QStringList{"information"};
    // Pass 1 searches only the group of the word's first letter, so zteh in the Z group is reached
    // only by pass 3, which searches every group.
    QTest::addRow("only the word's letter in pass 1") << QStringList{"apple", "the", "zteh"} << "teh" << 1
                                                      << QStringList{"the"};
    QTest::addRow("every letter in pass 3") << QStringList{"apple", "the", "zteh"} << "teh" << 3
                                            << QStringList{"the", "zteh"};
    // Each accepted word is appended to a running string, and a candidate already found in that
    // string is skipped, case-sensitively. Ca lies inside cas, and dab lies across the joint of
    // abcd and abce. Alone, dab is listed, and The does not hide the.
    QTest::addRow("concatenation skips a listed word") << QStringList{"cas", "case", "ca"} << "cas" << 1
                                                       << QStringList{"cas", "case"};
    QTest::addRow("across the boundary of two") << QStringList{"abcd", "abce", "dab"} << "abc" << 3
                                                << QStringList{"abcd", "abce"};
    QTest::addRow("the same word alone is listed") << QStringList{"dab"} << "abc" << 3 << QStringList{"dab"};
    QTest::addRow("dictionary spelling, case-sensitive skip") << QStringList{"The", "the"} << "teh" << 3
                                                              << QStringList{"The", "the"};
    // Both suggestions have the eight letters of spelling; speling and spellinxyz, which have
    // other lengths, are not suggested in pass 1.
    QTest::addRow("j above m wants close length") << QStringList{"spalling", "speling", "spellinxyz", "spelling"}
                                                  << "spelling" << 1 << QStringList{"spalling", "spelling"};
    QTest::addRow("nothing near") << QStringList{"tree", "trouble"} << "teh" << 1 << QStringList();
}

void TestSpellCheck::suggestionPass()
{
    QFETCH(QStringList, dictionary);
    QFETCH(QString, word);
    QFETCH(int, pass);
    QFETCH(QStringList, suggestions);
    QCOMPARE(SuggestionPass(dictionaryOf(dictionary), word, pass), suggestions);
}

void TestSpellCheck::passesFallThrough_data()
{
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QStringList>("suggestions");
    QTest::addRow("pass 1 finds teh") << QStringList{"the"} << "teh" << 1 << QStringList{"the"};
    // j = 3 for "abcxy" against "abcde": below m = 4 of pass 1, equal to m = 3 of pass 2
    QTest::addRow("pass 2 when pass 1 finds nothing") << QStringList{"abcde"} << "abcxy" << 2 << QStringList{"abcde"};
    // No dictionary word starts with q, so passes 1 and 2 find nothing, and only pass 3 reaches
    // bqxz, which contains qxz and is one letter longer.
    QTest::addRow("pass 3 for a letter without words") << QStringList{"apple", "bqxz"} << "qxz" << 3
                                                       << QStringList{"bqxz"};
    // When no pass finds anything, the result reports pass 3 with an empty list, as it does for an
    // empty dictionary.
    QTest::addRow("no suggestions") << QStringList{"apple", "zebra"} << "qqqq" << 3 << QStringList();
    QTest::addRow("empty dictionary") << QStringList() << "word" << 3 << QStringList();
}

void TestSpellCheck::passesFallThrough()
{
    QFETCH(QStringList, dictionary);
    QFETCH(QString, word);
    QFETCH(int, pass);
    QFETCH(QStringList, suggestions);
    const Suggestions found = Suggest(dictionaryOf(dictionary), word);
    QCOMPARE(found.pass, pass);
    QCOMPARE(found.words, suggestions);
}

void TestSpellCheck::statusTexts_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("searching");
    QTest::addColumn<QString>("result");
    // The texts are compared character for character. The two dots of pass 2, the lower-case
    // wording and extra space of pass 3 and the plural after a count of 1 are all expected, and a
    // count of 0 gives one text for any pass.
    QTest::addRow("pass 1, three found") << 1 << 3 << "Searching..." << "3 Suggestions found!";
    QTest::addRow("pass 2, one found") << 2 << 1 << "Searching.." << "1 Suggestions found!";
    QTest::addRow("pass 3, three found") << 3 << 3 << "Searching..." << "3 suggestions found !";
    QTest::addRow("none") << 3 << 0 << "Searching..." << "No Suggestions!";
}

void TestSpellCheck::statusTexts()
{
    QFETCH(int, pass);
    QFETCH(int, count);
    QFETCH(QString, searching);
    QFETCH(QString, result);
    QCOMPARE(SuggestionSearchingText(pass), searching);
    Suggestions found;
    found.pass = pass;
    for (int i = 0; i < count; ++i)
        found.words << QStringLiteral("w");
    QCOMPARE(SuggestionResultText(found), result);
}

void TestSpellCheck::wholeWordReplace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    // Only whole words are replaced: a match must have no letter or digit, Latin or Arabic, next
    // to it. Spaces, punctuation, apostrophes and line ends count as boundaries, and matching is
    // case-sensitive.
    QTest::addRow("not inside longer words") << "teh tehran steh teh" << "teh" << "the" << "the tehran steh the";
    QTest::addRow("case-sensitive") << "Teh teh TEH" << "teh" << "the" << "Teh the TEH";
    QTest::addRow("punctuation is a boundary") << "(teh), teh's \"teh\"" << "teh" << "the"
                                               << "(the), the's \"the\"";
    QTest::addRow("line breaks are boundaries") << "teh\r\nteh" << "teh" << "the" << "the\r\nthe";
    QTest::addRow("digits are part of a word") << "teh2 2teh" << "teh" << "the" << "teh2 2teh";
    QTest::addRow("Arabic letters are part of a word") << QStringLiteral(u"teh\u0645 teh") << "teh" << "the"
                                                       << QStringLiteral(u"teh\u0645 the");
    QTest::addRow("no occurrence") << "nothing here" << "teh" << "the" << "nothing here";
    // The word is matched literally, inner space included, so a/b is left alone.
    QTest::addRow("word with inner space") << "a b a/b" << "a b" << "ab" << "ab a/b";
    QTest::addRow("longer replacement") << "x y x" << "x" << "xyz" << "xyz y xyz";
}

void TestSpellCheck::wholeWordReplace()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QCOMPARE(ReplaceWholeWord(text, word, replacement), result);
}

QTEST_GUILESS_MAIN(TestSpellCheck)
#include "tst_spellcheck.moc"
