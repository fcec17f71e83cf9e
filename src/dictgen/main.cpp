// velotra-dictgen WORDLIST OUTPUT: writes the spelling dictionary file from a
// word list of one word per line (UTF-8): words of letters A-Z only (so no
// possessive forms), each once whatever its letter case (the lower-case
// spelling wins), grouped by initial letter A to Z, EBCDIC-stored, CR LF lines.
#include "core/spell/WordDictionary.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: velotra-dictgen WORDLIST OUTPUT\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velotra-dictgen: cannot read %s: %s\n", argv[1], qPrintable(in.errorString()));
        return 1;
    }
    // lower-case form -> spelling kept, per letter
    std::vector<std::map<QString, QString>> letters(WordDictionary::kLetters);
    while (!in.atEnd()) {
        const QString word = QString::fromUtf8(in.readLine()).trimmed();
        if (word.isEmpty() || !std::all_of(word.cbegin(), word.cend(), [](QChar c) {
                return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            }))
            continue;
        const QString lower = word.toLower();
        auto& group = letters[std::size_t(LetterIndex(word, 0))];
        const auto [it, added] = group.emplace(lower, word);
        if (!added && word == lower)
            it->second = word;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "velotra-dictgen: cannot write %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    for (const auto& group : letters)
        for (const auto& [lower, spelled] : group)
            out.write(EncodeDictionaryLine(spelled) + "\r\n");
    if (!out.commit()) {
        std::fprintf(stderr, "velotra-dictgen: cannot write %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
