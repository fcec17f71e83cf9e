// The spelling checker's operations on strings: the words of a text as the
// checker cleans them, the incorrect ones, the suggestions and the replacement.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class WordDictionary;

// One piece of text (split at spaces) cleaned of punctuation, digits, "'s",
// "http://" and the like, a hexadecimal literal ("&HFF") made empty, then
// trimmed. The result may hold inner spaces ("a/b" gives "a b").
QString CleanSpellingWord(const QString& piece);
// The cleaned words of a text in order: CR LF pairs become spaces, the text is
// split at every space, each piece is cleaned; empty words stay in the list.
QStringList SpellingWords(const QString& text);

// A list of words without repeats (compared without regard to letter case).
class WordList {
public:
    // Trims text; adds it at the end unless it is empty, longer than 250
    // characters or already listed in any letter case. True when added.
    bool Add2list(const QString& text);
    const QStringList& words() const { return m_words; }

private:
    QStringList m_words;
    QSet<QString> m_lower;
};

// The words of the text that the dictionary lacks, in order of first
// appearance, each once, in the letter case of their first appearance.
QStringList CheckSpelling(const QString& text, const WordDictionary& dictionary);

// The suggestion search. Pass 1 and 2 look at the words of the word's letter
// (tolerance 0.8 and 0.6), pass 3 at every word (0.7).
constexpr int kSuggestionPasses = 3;
double SuggestionFactor(int pass);
// m: length x f rounded to the nearest integer (a half to the even one), at least 2.
int SuggestionThreshold(int length, double factor);
// The suggestions of one pass for word, in dictionary order and spelling.
QStringList SuggestionPass(const WordDictionary& dictionary, const QString& word, int pass);

struct Suggestions {
    int pass = kSuggestionPasses;  // the pass that found them (3 when none did)
    QStringList words;
};
// Pass 1, then 2, then 3, until one finds something.
Suggestions Suggest(const WordDictionary& dictionary, const QString& word);
// The status line while a pass searches, and after it.
QString SuggestionSearchingText(int pass);
QString SuggestionResultText(const Suggestions& found);

// Every occurrence of word in text that stands as a whole word (no letter,
// digit or combining mark right before or after it) replaced; case-sensitive.
QString ReplaceWholeWord(const QString& text, const QString& word, const QString& replacement);
