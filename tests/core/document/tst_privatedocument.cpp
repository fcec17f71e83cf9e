// The private-document format: the key of a pass phrase, the scramble and its
// inverse, the file's bytes and the note written beside it.
#include "core/document/PrivateDocument.h"
#include "core/text/TextFiles.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Every character of the code page, in code order.
QString codePage()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    // Index i of the result holds the character of code i, so all.at(n) picks a character by its
    // code.
    return DecodeCodePage1256(bytes);
}

// This builds text from code-page codes, so a row can state a private body by its codes, e.g.
// {113, 100}.
QString fromCodes(std::initializer_list<int> codes)
{
    QByteArray bytes;
    for (const int c : codes)
        bytes.append(char(c));
    return DecodeCodePage1256(bytes);
}

} // namespace

// Each _data function feeds the slot of the same name without _data. Rows are worked in code-page
// codes.
class TestPrivateDocument : public QObject {
    Q_OBJECT

private slots:
    // Deinterleave puts the characters at odd indexes first, then those at even indexes, each
    // group in order: "abcdef" gives b d f (indexes 1, 3, 5), then a c e (0, 2, 4).
    void deinterleave_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("abcde") << "abcde" << "bdace";
        QTest::addRow("abcdef") << "abcdef" << "bdface";
        QTest::addRow("one character") << "a" << "a";
        QTest::addRow("two characters") << "ab" << "ba";
        QTest::addRow("empty") << "" << "";
        // CR and LF move like any other character: index 1 (CR), index 3 (y), then 0 (x) and 2
        // (LF).
        QTest::addRow("CR LF kept as characters") << "x\r\ny" << "\ryx\n";
    }
    void deinterleave()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Each row checks both directions, so Interleave has to rebuild the original for odd and
        // even lengths alike.
        QCOMPARE(Deinterleave(text), expected);
        QCOMPARE(Interleave(expected), text);
    }

    void interleaveUndoesDeinterleaveForEveryLength()
    {
        // The prefixes of lengths 0 to 40 contain only distinct characters, so any character put
        // in the wrong place would show.
        const QString all = codePage();
        for (int n = 0; n <= 40; ++n)
            QCOMPARE(Interleave(Deinterleave(all.left(n))), all.left(n));
    }

    void stripSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Only the plain space U+0020 is removed; tabs and no-break spaces stay, and a text of
        // spaces alone becomes empty.
        QTest::addRow("numbers with leading spaces") << " 130 215 099" << "130215099";
        QTest::addRow("tabs and no-break spaces stay") << "1\t2\u00A03 4" << "1\t2\u00A034";
        QTest::addRow("only spaces") << "   " << "";
    }
    void stripSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripSpaces(text), expected);
    }

    // Keys worked out by hand from the four rules.
    void privateKey_data()
    {
        // Worked from the rows: "ab" rises, so b counts twice, 97 + 2 × 98 = 293. "ba" falls, so a
        // is taken off once, 98 − 97 = 1. "aa" stays 97.
        QTest::addColumn<QString>("passPhrase");
        QTest::addColumn<int>("key");
        QTest::addRow("one character A") << "A" << 65;
        QTest::addRow("rising ab adds b twice") << "ab" << 293;
        QTest::addRow("falling ba takes a off once") << "ba" << 1;
        QTest::addRow("repeated aa") << "aa" << 97;
        QTest::addRow("repeated code 255 stays") << "\u06D2\u06D2\u06D2" << 255;
        QTest::addRow("rising abcdefgh") << "abcdefgh" << 902;
        QTest::addRow("GreenFalcon") << "GreenFalcon" << 167;
        // An empty pass phrase gets the key of "GreenFalcon", 167. A character outside the code
        // page counts as ?, code 63.
        QTest::addRow("empty is GreenFalcon") << "" << 167;
        QTest::addRow("outside the code page counts as ?") << "\u4E00" << 63;
    }
    void privateKey()
    {
        QFETCH(QString, passPhrase);
        QFETCH(int, key);
        QCOMPARE(PrivateKey(passPhrase), key);
    }

    // Bodies worked out by hand: with pass phrase A the key is 65.
    void encodeExamples_data()
    {
        // Each character's value is its code plus the key, written as three digits and taken in
        // deinterleaved order. The digits are cut into pairs, and pair p becomes the body
        // character of code 100 + p; a one-digit tail d becomes 100 + d.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("body");
        // 65+65 = 130: digits 130, pieces 13 and 0 (odd length: a one-digit tail)
        QTest::addRow("one character A") << "A" << fromCodes({113, 100});
        // order BA: 131 130, pieces 13 11 30
        QTest::addRow("two characters AB") << "AB" << fromCodes({113, 111, 130});
        // order x( : 185 105, pieces 18 51 05 (a final piece that starts with 0)
        QTest::addRow("final piece 0x") << "(x" << fromCodes({118, 151, 105});
        // CR is 13 and LF 10: order LF CR gives 075 078 -> 07 50 78
        QTest::addRow("CR LF, values below 100") << "\r\n" << fromCodes({107, 150, 178});
    }
    void encodeExamples()
    {
        QFETCH(QString, text);
        QFETCH(QString, body);
        // EncodePrivate returns an optional: a body when it encodes, nothing when it refuses.
        const auto encoded = EncodePrivate(text, QStringLiteral("A"));
        QVERIFY(encoded.has_value());
        QCOMPARE(*encoded, body);
        // Decoding the hand-built body must give the text back, so each example fixes both
        // directions.
        QCOMPARE(DecodePrivate(body, QStringLiteral("A")), std::optional<QString>(text));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("passPhrase");
        QTest::addRow("English letters") << "The quick brown fox" << "key";
        QTest::addRow("Arabic letters") << "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645" << "\u0633\u0631";
        QTest::addRow("Persian and Urdu letters of the code page") << "\u067E\u0686\u0698\u06AF\u0679\u06BE"
                                                                   << "p";
        QTest::addRow("ASCII digits") << "0123456789" << "12345678";
        QTest::addRow("Arabic marks") << "\u0628\u064E\u0628\u064F\u0628\u0650\u0628\u0651\u0628\u0652\u064B\u064C\u064D"
                                      << "marks";
        QTest::addRow("symbols of the upper half") << "\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u00AB\u00BB\u00D7\u00F7\u060C\u061B\u061F"
                                                   << "sym";
        QTest::addRow("ASCII punctuation") << "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~" << "p";
        QTest::addRow("CR LF lines") << "line one\r\nline two\r\n\r\n" << "lines";
        QTest::addRow("spaces, tab, no-break space") << "  a\tb\u00A0c  " << "sp";
        QTest::addRow("joiners and direction marks") << "\u200C\u200D\u200E\u200F" << "zw";
        QTest::addRow("control characters") << QString::fromLatin1("\x01\x02\x1B\x7F", 4) << "GreenFalcon";
        QTest::addRow("one character: two body characters") << "z" << "z";
        QTest::addRow("three characters: odd tail") << "abc" << "q";
        QTest::addRow("every character of the code page") << codePage() << "pass";
        // "ba" has key 1 and tab has code 9, so 9 + 1 = 10, the lowest value; "abcdefgh" has key
        // 902 and 'a' is 97, so 97 + 902 = 999, the highest.
        QTest::addRow("lowest value 10, key 1") << "\t" << "ba";
        QTest::addRow("highest value 999, key 902") << "a" << "abcdefgh";
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, passPhrase);
        const auto body = EncodePrivate(text, passPhrase);
        QVERIFY(body.has_value());
        // n characters give 3n digits and so (3n + 1) / 2 body characters. For example, 3
        // characters give 9 digits: four pairs plus a one-digit tail, 5 in all.
        QCOMPARE(body->size(), (3 * text.size() + 1) / 2);
        for (const QChar c : *body) {
            // Every body code lies from 100 to 199, that is 100 plus a piece of at most two
            // digits. QVERIFY2 prints any code outside that range.
            const int code = CodePage1256Code(c);
            QVERIFY2(code >= 100 && code <= 199, qPrintable(QString::number(code)));
        }
        QCOMPARE(DecodePrivate(*body, passPhrase), std::optional<QString>(text));
        // and through the file's bytes
        const QByteArray bytes = PrivateFileBytes(*body);
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(PrivateBodyFromBytes(bytes), *body);
    }

    void randomTextsRoundTrip()
    {
        // The fixed seed 1256 makes all 3000 rounds the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(1256);
        const QString all = codePage();
        int encoded = 0;
        for (int round = 0; round < 3000; ++round) {
            QString text, pass;
            const int length = 1 + int(random.bounded(300));
            for (int i = 0; i < length; ++i)
                text.append(all.at(int(random.bounded(256))));
            const int passLength = 1 + int(random.bounded(8));
            for (int i = 0; i < passLength; ++i)
                pass.append(all.at(int(random.bounded(256))));
            // The expected outcome is worked out apart from the encoder: encoding must succeed
            // exactly when key plus code lies from 10 to 999 for every character.
            const int key = PrivateKey(pass);
            bool fits = true;
            for (const QChar c : text)
                fits = fits && key + CodePage1256Code(c) >= 10 && key + CodePage1256Code(c) <= 999;
            const auto body = EncodePrivate(text, pass);
            QCOMPARE(body.has_value(), fits);
            if (!body)
                continue;
            ++encoded;
            // Successful bodies go through the file's bytes and back before decoding, as in
            // roundTrip.
            QCOMPARE(DecodePrivate(PrivateBodyFromBytes(PrivateFileBytes(*body)), pass), std::optional<QString>(text));
        }
        QVERIFY(encoded > 1000);  // the rows are not all refusals
    }

    void encodeRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("passPhrase");
        // These rows are refused: an empty text; 'b' (98) + 902 = 1000, one over the highest
        // value; and code 8 + key 1 = 9, one under the lowest.
        QTest::addRow("empty text") << "" << "pass";
        QTest::addRow("value 1000 with key 902") << "b" << "abcdefgh";
        QTest::addRow("value 9 with key 1") << "\x08" << "ba";
    }
    void encodeRefuses()
    {
        QFETCH(QString, text);
        QFETCH(QString, passPhrase);
        QVERIFY(!EncodePrivate(text, passPhrase).has_value());
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        // U+1F600 takes two UTF-16 units in a QString, yet comes back as a single ?, as does
        // U+4E00, so four characters decode.
        const auto body = EncodePrivate(QStringLiteral("a\U0001F600b\u4E00"), QStringLiteral("p"));
        QVERIFY(body.has_value());
        QCOMPARE(DecodePrivate(*body, QStringLiteral("p")), std::optional<QString>(QStringLiteral("a?b?")));
    }

    void decodeRefuses_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("passPhrase");
        // A body is refused when it is empty, is the single character of code 150, holds codes
        // below 100, contains a line break or holds characters outside the code page.
        QTest::addRow("empty body") << "" << "A";
        QTest::addRow("one character") << fromCodes({150}) << "A";
        QTest::addRow("plain text: codes below 100") << "hello world" << "A";
        QTest::addRow("a line break inside") << fromCodes({113, 13, 10, 100}) << "A";
        QTest::addRow("character outside the code page") << "\u4E00\u4E00\u4E00" << "A";
        // A written with key 902 (967), read with key 65: code 902
        QTest::addRow("wrong pass phrase, code above 255") << *EncodePrivate("A", "abcdefgh") << "A";
        // with key 293, 'h' + 293 = 397, read with key 97 gives 300
        QTest::addRow("wrong pass phrase, hello") << *EncodePrivate("hello", "ab") << "aa";
        // with key 1, read with key 902: negative codes
        QTest::addRow("wrong pass phrase, negative code") << *EncodePrivate("hello", "ba") << "abcdefgh";
    }
    void decodeRefuses()
    {
        QFETCH(QString, body);
        QFETCH(QString, passPhrase);
        // Each refusal is an empty optional, never a partly decoded text.
        QCOMPARE(DecodePrivate(body, passPhrase), std::nullopt);
    }

    void aCloseWrongPassPhraseGarbles()
    {
        // keys 293 and 295: every code comes back two lower
        const auto decoded = DecodePrivate(*EncodePrivate(QStringLiteral("jgnnq"), QStringLiteral("ab")),
                                           QStringLiteral("ac"));
        // Decoding succeeds with this close wrong pass phrase: the values still give valid codes,
        // so the text comes back shifted, 'j' (106) becoming 'h' (104).
        QCOMPARE(decoded, std::optional<QString>(QStringLiteral("hello")));
    }

    void theLengthLimit()
    {
        // 21,333 characters are 63,999 digits: a body of exactly 32,000
        const QString fits(21333, u'\u0645');
        const auto body = EncodePrivate(fits, QStringLiteral("limit"));
        QVERIFY(body.has_value());
        QCOMPARE(body->size(), kMaxPrivateBody);
        QCOMPARE(PrivateFileBytes(*body).size(), kMaxPrivateFileBytes);
        QCOMPARE(DecodePrivate(*body, QStringLiteral("limit")), std::optional<QString>(fits));
        // 21,334 characters give 64,002 digits, which is 32,001 pieces. EncodePrivate still
        // returns that body, one over kMaxPrivateBody.
        const QString over(21334, u'a');
        QCOMPARE(EncodePrivate(over, QStringLiteral("limit"))->size(), kMaxPrivateBody + 1);
    }

    // Whatever a file holds, reading it never fails badly: a body or a refusal.
    void hostileBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Seed 42 fixes the random rows; randomBytes gives n bytes drawn evenly from low to high,
        // both ends included.
        QRandomGenerator random(42);
        const auto randomBytes = [&](int n, int low, int high) {
            QByteArray b(n, '\0');
            for (char& c : b)
                c = char(low + int(random.bounded(high - low + 1)));
            return b;
        };
        QTest::addRow("empty file") << QByteArray();
        QTest::addRow("only CR LF") << QByteArray("\r\n");
        QTest::addRow("NUL bytes") << QByteArray(64, '\0');
        QTest::addRow("0xFF bytes") << QByteArray(64, '\xFF');
        QTest::addRow("UTF-16 mark") << QByteArray("\xFF\xFEh\0i\0", 6);
        QTest::addRow("UTF-8 mark and Chinese") << QByteArray("\xEF\xBB\xBF\xE4\xB8\x80\xE4\xB8\x80");
        QTest::addRow("UTF-8 mark, truncated sequence") << QByteArray("\xEF\xBB\xBF\xC3");
        // Runs of a single byte value sit on the edges of the body range, 100 and 199, while bytes
        // 200 to 255 lie just above it.
        QTest::addRow("code 199 only") << QByteArray(999, char(199));
        QTest::addRow("code 100 only") << QByteArray(999, char(100));
        QTest::addRow("codes 200 to 255") << randomBytes(3000, 200, 255);
        // 32000 equals kMaxPrivateBody, the body size that theLengthLimit builds.
        for (int n : {1, 2, 3, 7, 100, 4096, 32000, 32002})
            QTest::addRow("random %d bytes", n) << randomBytes(n, 0, 255);
        for (int n : {2, 5, 1000, 32000})
            QTest::addRow("random %d bytes of the body range", n) << randomBytes(n, 100, 199);
    }
    void hostileBytes()
    {
        QFETCH(QByteArray, bytes);
        const QString body = PrivateBodyFromBytes(bytes);
        // Reading never gives more characters than the file has bytes.
        QVERIFY(body.size() <= bytes.size());
        // These pass phrases include keys 65, 902 and 1, so values near both ends of the range are
        // tried.
        for (const QString& pass : {QStringLiteral("A"), QStringLiteral("abcdefgh"), QStringLiteral("ba"),
                                    QStringLiteral("\u0633\u0631")}) {
            const auto text = DecodePrivate(body, pass);
            if (text)
                QVERIFY(text->size() <= body.size() + 1);  // at most three digits a character
        }
    }

    void bodyFromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("body");
        // Only one trailing line end is removed, CR LF or a lone LF; a second CR LF stays in the
        // body.
        QTest::addRow("CR LF dropped") << QByteArray("qd\r\n") << "qd";
        QTest::addRow("LF alone dropped") << QByteArray("qd\n") << "qd";
        QTest::addRow("no line end") << QByteArray("qd") << "qd";
        QTest::addRow("only one line end dropped") << QByteArray("qd\r\n\r\n") << "qd\r\n";
        // Without a UTF-8 mark the bytes are read as Windows-1256, even when they form valid
        // UTF-8; with the mark they are read as UTF-8.
        QTest::addRow("upper half is Windows-1256") << QByteArray("\x82\xC7\r\n") << "\u201A\u0627";
        QTest::addRow("bytes that look like UTF-8 stay Windows-1256") << QByteArray("\xC3\xA9")
                                                                      << DecodeCodePage1256("\xC3\xA9");
        QTest::addRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF\xE2\x80\x9A\xD8\xA7\r\n") << "\u201A\u0627";
    }
    void bodyFromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, body);
        QCOMPARE(PrivateBodyFromBytes(bytes), body);
    }

    void companion_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // The note's text is a fixed sentence holding the document's name without folder and
        // extension, followed by CR LF and a fixed web address.
        const QString page = QStringLiteral("\r\nhttps://www.kestrum.com/velotra.htm");
        // The note sits in the document's folder, named after the document without its extension
        // plus " Read me.txt". Upper-case .TXT is dropped too, and a name with no extension is
        // kept whole.
        QTest::addRow("note.txt") << "/d/note.txt" << "/d/note Read me.txt"
                                  << "Download Velotra to read note text file" + page;
        QTest::addRow("name with spaces, upper-case extension") << "/home/u/my letter.TXT" << "/home/u/my letter Read me.txt"
                                                                << "Download Velotra to read my letter text file" + page;
        QTest::addRow("Arabic name") << "/d/\u0631\u0633\u0627\u0644\u0629.txt" << "/d/\u0631\u0633\u0627\u0644\u0629 Read me.txt"
                                     << "Download Velotra to read \u0631\u0633\u0627\u0644\u0629 text file" + page;
        QTest::addRow("short name stays in its folder") << "/d/abc" << "/d/abc Read me.txt"
                                                        << "Download Velotra to read abc text file" + page;
    }
    void companion()
    {
        QFETCH(QString, document);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(PrivateCompanionPath(document), path);
        QCOMPARE(PrivateCompanionText(document), text);
    }
};

// QTEST_GUILESS_MAIN builds main() around a QCoreApplication. The .moc include is needed because
// this Q_OBJECT class is declared in the .cpp.
QTEST_GUILESS_MAIN(TestPrivateDocument)
#include "tst_privatedocument.moc"
