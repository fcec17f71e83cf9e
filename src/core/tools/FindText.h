// The searches of the Find and Replace window, on a text and a caret: pure
// functions, so that the window only wires buttons and check boxes to them.
#pragma once

#include <QString>

enum class SearchDirection { Forward, Backward };

struct SearchRequest {
    QString what;                 // the text looked for; an empty one is never found
    SearchDirection direction = SearchDirection::Forward;
    bool matchCase = false;       // false: letters match whatever their case
    int from = 0;                 // the search point: the caret (0-based), plus one when continuing
};

// The 0-based start of the occurrence found, or -1. Forward: the first
// occurrence that starts at `from` or later. Backward: the last occurrence
// that starts at `from` - 2 or earlier, so that repeated backward searches
// (the point is one past the previous hit) step over the hit they stand on.
// Neither direction wraps around the end of the text.
int FindInText(const QString& text, const SearchRequest& request);

// Where the next search starts. The caret moves one character on from a hit
// that it still stands on, so that Find steps over it (forward) and the
// backward search starts below it; the first search of a window starts at the
// caret itself.
class SearchPoint {
public:
    int from(int selStart) const { return selStart + (!m_firstSearch && selStart == m_lastStart ? 1 : 0); }
    // After each search, hit or not: where the editor's selection now starts.
    void searched(int selStart)
    {
        m_lastStart = selStart;
        m_firstSearch = false;
    }

private:
    int m_lastStart = 0;
    bool m_firstSearch = true;
};

// Every occurrence of `what` replaced by `with`, from the start, left to
// right, without overlaps, always comparing letter case exactly.
struct Replaced {
    QString text;
    int count = 0;
};
Replaced ReplaceEvery(const QString& text, const QString& what, const QString& with);
