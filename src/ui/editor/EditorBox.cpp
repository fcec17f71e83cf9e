#include "ui/editor/EditorBox.h"

#include "ui/platform/Platform.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Printable ASCII: one glyph per character, which no font joins, reorders or
// marks, so its placement needs only the glyphs' advances.
bool plainCharacter(QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }

// The shaper's work grows with the paragraph at every key, and most of it is
// spent where there is nothing to shape: the runs of plain characters that
// begin and end a paragraph are laid out without it. What lies between, from one character before the first
// other character to one after the last (marks, variation selectors and
// joiners act on their neighbours), is shaped as ever. Runs too short to pay
// for the split are left whole.
QList<QTextLayout::FormatRange> unshapedRuns(const QString& text)
{
    constexpr qsizetype kShortest = 16;
    const qsizetype n = text.size();
    qsizetype first = 0;
    while (first < n && plainCharacter(text.at(first)))
        ++first;
    QList<QTextLayout::FormatRange> runs;
    QTextCharFormat unshaped;
    unshaped.setFontStyleStrategy(QFont::PreferNoShaping);
    if (first == n) {
        if (n >= kShortest)
            runs.append({0, int(n), unshaped});
        return runs;
    }
    qsizetype last = n - 1;
    while (plainCharacter(text.at(last)))
        --last;
    const qsizetype head = std::max<qsizetype>(0, first - 1);
    const qsizetype tail = std::min(n, last + 2);
    if (head >= kShortest)
        runs.append({0, int(head), unshaped});
    if (n - tail >= kShortest)
        runs.append({int(tail), int(n - tail), unshaped});
    return runs;
}

bool sameRuns(const QList<QTextLayout::FormatRange>& a, const QList<QTextLayout::FormatRange>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.start == y.start && x.length == y.length;
    });
}

// A character of a strong direction (a letter) ends what an edit on one side
// of it can change on the other: the direction of the characters before it
// is settled by it, and no joining or mark reaches over it.
bool strong(QChar c)
{
    if (c.unicode() < 0x80)
        return (c.unicode() | 0x20) >= u'a' && (c.unicode() | 0x20) <= u'z';
    const QChar::Direction d = c.direction();
    return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL;
}

bool strongIn(const QString& text, qsizetype from, qsizetype to)
{
    const qsizetype end = std::min(to, text.size());
    for (qsizetype i = std::max<qsizetype>(from, 0); i < end; ++i) {
        if (strong(text.at(i)))
            return true;
    }
    return false;
}

// Embeddings, overrides and isolates reach over any letter. Whether a
// paragraph's text holds any is kept as its block's user state (-1, unknown,
// until an edit has passed through it).
constexpr int kNoControls = 0;
constexpr int kControls = 1;

bool hasDirectionControls(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
}

bool inRuns(const QList<QTextLayout::FormatRange>& runs, int position)
{
    return std::any_of(runs.begin(), runs.end(),
                       [position](const auto& r) { return position >= r.start && position < r.start + r.length; });
}

// A paragraph as it was drawn before an edit put characters into it or took
// some out.
struct DrawnParagraph {
    struct Line {
        int start = 0;
        int length = 0;
        QRectF rect;
    };
    int at = 0;  // where the edit is, in the paragraph
    int added = 0;
    int removed = 0;
    int length = 0;  // the paragraph's length before it
    QList<QTextLayout::FormatRange> runs;
    std::vector<Line> lines;
};

DrawnParagraph::Line lineOf(const QTextLine& line)
{
    return {line.textStart(), line.textLength(), line.naturalTextRect()};
}

// The lines of a paragraph that an edit may have changed on the screen,
// as the band [top, bottom) in the paragraph; none when that cannot be told
// and the whole paragraph is drawn again. A line is the same when it holds
// the same characters at the same place, and a letter lies between it and the
// changed characters (those inserted or beside those taken out, and those
// whose shaping changed). The paragraph's direction is its first letter's, so
// one must come before them.
std::optional<std::pair<qreal, qreal>> changedBand(const DrawnParagraph& before, const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    const int count = layout->lineCount();
    const int shift = before.added - before.removed;
    if (count == 0 || count != int(before.lines.size()) || text.size() != before.length + shift
        || before.lines.back().start + before.lines.back().length != before.length || !strongIn(text, 0, before.at)
        || block.userState() != kNoControls)
        return std::nullopt;
    // The shaping runs, old and new, differ only near the edit.
    const int at = before.at;
    const int after = at + before.added;
    QList<int> edges{0, at, after, int(text.size())};
    for (const auto& r : layout->formats())
        edges << r.start << r.start + r.length;
    for (const auto& r : before.runs) {
        for (int edge : {r.start, r.start + r.length})
            edges << (edge <= at ? edge : std::max(edge + shift, after));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    int changedFrom = at;
    int changedTo = after;
    for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
        const int start = edges.at(i);
        if (start < 0 || start >= text.size() || (start >= at && start < after))
            continue;
        const int old = start < at ? start : start - shift;
        if (inRuns(before.runs, old) != inRuns(layout->formats(), start)) {
            changedFrom = std::min(changedFrom, start);
            changedTo = std::max(changedTo, edges.at(i + 1));
        }
    }
    const auto same = [](const DrawnParagraph::Line& a, const DrawnParagraph::Line& b, int shift) {
        return a.start + shift == b.start && a.length == b.length && a.rect == b.rect;
    };
    int top = 0;
    while (top < count) {
        const DrawnParagraph::Line now = lineOf(layout->lineAt(top));
        const int end = now.start + now.length;
        if (!same(before.lines[top], now, 0) || end > changedFrom || !strongIn(text, end, changedFrom))
            break;
        ++top;
    }
    int bottom = count;
    while (bottom > top) {
        const DrawnParagraph::Line now = lineOf(layout->lineAt(bottom - 1));
        if (!same(before.lines[bottom - 1], now, shift) || now.start < changedTo
            || !strongIn(text, changedTo, now.start))
            break;
        --bottom;
    }
    if (top == bottom)
        return std::nullopt;
    qreal from = layout->lineAt(top).naturalTextRect().top();
    qreal to = layout->lineAt(bottom - 1).naturalTextRect().bottom();
    for (int i = top; i < bottom; ++i) {
        from = std::min(from, before.lines[i].rect.top());
        to = std::max(to, before.lines[i].rect.bottom());
    }
    return std::pair{from, to};
}

// The plain-text layout gives every paragraph the document's one alignment and
// never turns "leading" into the side where a right-to-left paragraph begins,
// so each laid-out paragraph gets its own here: on the way to the screen (the
// editor asks for a block's rectangle before it draws or measures it) and
// after an edit has laid paragraphs out again.
//
// It also tells the editor which part of an edited paragraph to draw again:
// the plain-text layout asks for the whole paragraph, most of the view when
// a long one is typed at its end.
class ParagraphLayout : public QPlainTextDocumentLayout {
public:
    // The block to draw again, and the band of it from top to bottom when
    // not all of it.
    using Repaint = std::function<void(const QTextBlock&, std::optional<std::pair<qreal, qreal>>)>;

    explicit ParagraphLayout(QTextDocument* document)
        : QPlainTextDocumentLayout(document)
    {
        connect(this, &QAbstractTextDocumentLayout::updateBlock, this, [this](const QTextBlock& block) {
            if (m_changing)
                m_asked.push_back(block);  // answered once the change is laid out and aligned
            else if (m_repaint)
                m_repaint(block, std::nullopt);
        });
    }

    // Takes over the drawing of changed blocks; whoever drew them before is
    // to be disconnected from updateBlock.
    void setRepaint(Repaint repaint) { m_repaint = std::move(repaint); }

    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        if (m_held && m_held->first == block && block.layout()->lineCount() == 0)
            return m_held->second;
        const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        alignParagraph(block);
        return rect;
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        const QTextBlock first = document()->findBlock(from);
        const QTextBlock last = document()->findBlock(from + charsAdded);
        std::optional<DrawnParagraph> drawn;
        // A paragraph being edited keeps its shaped glyphs after its layout:
        // without them the caret's placement right after each key shaped the
        // whole paragraph a second time (two fifths of a key in a long one).
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            if (QTextLayout* layout = block.layout()) {
                layout->setCacheEnabled(true);
                // Every changed paragraph's runs are found again, so that none
                // is kept over text that an edit put in its place. A paragraph
                // in the middle of an input method's composition keeps that.
                if (layout->preeditAreaText().isEmpty()) {
                    // Characters taken out may have been direction controls:
                    // the paragraph's state tells whether it held any.
                    if (first == last && layout->lineCount() > 0
                        && (charsRemoved == 0 || block.userState() == kNoControls)) {
                        drawn.emplace();
                        drawn->at = from - block.position();
                        drawn->added = charsAdded;
                        drawn->removed = charsRemoved;
                        drawn->length = block.length() - 1 - charsAdded + charsRemoved;
                        drawn->runs = layout->formats();
                        for (int i = 0; i < layout->lineCount(); ++i)
                            drawn->lines.push_back(lineOf(layout->lineAt(i)));
                    }
                    const QList<QTextLayout::FormatRange> runs = unshapedRuns(block.text());
                    if (!sameRuns(runs, layout->formats())) {
                        // New runs throw the paragraph's lines away. The base
                        // layout measures the paragraph before it lays it out
                        // again, to see whether its height changed: it is
                        // given the rectangle of the lines thrown away, which
                        // it would otherwise lay the paragraph out once more
                        // to find.
                        if (first == last && layout->lineCount() > 0)
                            m_held.emplace(block, QPlainTextDocumentLayout::blockBoundingRect(block));
                        layout->setFormats(runs);
                    }
                }
            }
            if (block == last)
                break;
        }
        m_changing = true;
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        m_changing = false;
        m_held.reset();
        for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
            alignParagraph(block);
            block.setUserState(hasDirectionControls(block.text()) ? kControls : kNoControls);
            if (block == last)
                break;
        }
        for (const QTextBlock& block : std::exchange(m_asked, {})) {
            if (m_repaint)
                m_repaint(block, drawn && block == first ? changedBand(*drawn, block) : std::nullopt);
        }
    }

private:
    std::optional<std::pair<QTextBlock, QRectF>> m_held;  // a paragraph being laid out again, and its rectangle before
    Repaint m_repaint;
    bool m_changing = false;
    std::vector<QTextBlock> m_asked;  // blocks the base layout asked to draw again during a change

    void alignParagraph(const QTextBlock& block) const
    {
        QTextLayout* layout = block.layout();
        if (!layout)
            return;
        Qt::Alignment alignment = document()->defaultTextOption().alignment();
        if (!alignment.testFlag(Qt::AlignAbsolute))
            alignment = block.textDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        alignment |= Qt::AlignAbsolute;
        QTextOption option = layout->textOption();
        if (option.alignment() == alignment)
            return;
        option.setAlignment(alignment);
        layout->setTextOption(option);
    }
};

} // namespace

EditorBox::EditorBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    auto* text = new QTextDocument(this);
    auto* layout = new ParagraphLayout(text);
    text->setDocumentLayout(layout);
    setDocument(text);
    // Changed paragraphs are drawn again here, in part when the layout can
    // tell which lines changed, instead of by the text control.
    for (QObject* child : children()) {
        if (child->inherits("QWidgetTextControl"))
            disconnect(layout, &QAbstractTextDocumentLayout::updateBlock, child, nullptr);
    }
    layout->setRepaint([this](const QTextBlock& block, std::optional<std::pair<qreal, qreal>> band) {
        QRectF area = blockBoundingGeometry(block).translated(contentOffset());
        if (band) {
            // a quarter of a line more on each side, for marks drawn above and below their line
            const qreal margin = fontMetrics().height() / 4.0;
            area.setBottom(area.top() + band->second + margin);
            area.setTop(area.top() + band->first - margin);
        }
        area.setLeft(0);
        area.setRight(viewport()->width());  // the paragraph may have been wider
        viewport()->update(area.adjusted(-1, -1, 1, 1).toAlignedRect());
    });
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    applyAlignment();
    connect(document(), &QTextDocument::contentsChange, this, &EditorBox::patchText);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!std::exchange(m_patched, false)) {
            m_cacheValid = false;
            m_lastEdit = TextEdit{};
        }
        emit Change();
        m_lastEdit = TextEdit{};
    });
}

// The document tells each change as a position and two lengths in its own
// characters, where a block break is one character and Text() has CR LF.
void EditorBox::patchText(int from, int charsRemoved, int charsAdded)
{
    const auto giveUp = [this] {
        m_cacheValid = false;
        m_lastEdit = TextEdit{};
    };
    if (std::exchange(m_patched, true) || !m_cacheValid)
        return giveUp();  // a second change before the first was told, or nothing to patch
    // A change that reaches the end counts the document's closing paragraph
    // mark, which Text() does not hold and which no change removes.
    const int documentLength = document()->characterCount() - 1;
    if (from + charsAdded > documentLength) {
        const int beyond = from + charsAdded - documentLength;
        charsAdded -= beyond;
        charsRemoved -= beyond;
    }
    if (from < 0 || charsAdded < 0 || charsRemoved < 0)
        return giveUp();
    const int start = fromDocumentPosition(from);  // the blocks before `from` are as they were
    qsizetype end = start;
    for (int i = 0; i < charsRemoved; ++i) {
        if (end >= m_cache.size())
            return giveUp();
        end += m_cache.at(end) == u'\r' && end + 1 < m_cache.size() && m_cache.at(end + 1) == u'\n' ? 2 : 1;
    }
    TextEdit edit;
    edit.known = true;
    edit.position = start;
    edit.removed = m_cache.mid(start, end - start);
    // A small insertion is read character by character; a large one (a file,
    // a command's result) costs no more read whole.
    constexpr int kReadWhole = 512;
    if (charsAdded <= kReadWhole) {
        QString added;
        added.reserve(charsAdded + 8);
        for (int i = 0; i < charsAdded; ++i) {
            const QChar c = document()->characterAt(from + i);
            if (c == QChar::ParagraphSeparator)
                added += QLatin1String("\r\n");
            else
                added += c;
        }
        m_cache.replace(start, end - start, added);
        edit.added = int(added.size());
    } else {
        const qsizetype before = m_cache.size() - (end - start);
        m_cacheValid = false;
        Text();
        edit.added = int(m_cache.size() - before);
    }
    // The lengths must agree with the document's, or the patch is not trusted.
    if (m_cache.size() != document()->characterCount() - 1 + document()->blockCount() - 1)
        return giveUp();
    m_lastEdit = std::move(edit);
}

void EditorBox::applyAlignment()
{
    // The direction is left to each paragraph (its first strong character), so
    // an English line under an Arabic one keeps its own order. ParagraphLayout
    // puts each on its own side while the alignment is the start-up one.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setAlignment(m_alignment);
    document()->setDefaultTextOption(option);
}

void EditorBox::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute;
    applyAlignment();
}

QString EditorBox::toDocumentText(const QString& crlfText)
{
    QString text = crlfText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

int EditorBox::crlfLength(const QString& text)
{
    // every break the document makes of it is a CR LF pair in Text()
    const QString docText = toDocumentText(text);
    return int(docText.size() + docText.count(u'\n'));
}

// The document's own characters: toPlainText() would turn a no-break space
// into a space and a soft line break into a paragraph break, and a save would
// then write what the box never held.
QString EditorBox::rawText() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString EditorBox::Text() const
{
    if (!m_cacheValid) {
        // One pass into a string of the final size: QString::replace of one
        // character by two moved the tail once per break, about 40 % of a
        // keystroke's own work in a 31,000-character text.
        const QString raw = document()->toRawText();
        const char16_t* from = reinterpret_cast<const char16_t*>(raw.constData());
        const qsizetype size = raw.size();
        const qsizetype breaks = std::count(from, from + size, char16_t(QChar::ParagraphSeparator));
        if (breaks == 0) {
            m_cache = raw;
        } else {
            m_cache = QString(size + breaks, Qt::Uninitialized);
            char16_t* to = reinterpret_cast<char16_t*>(m_cache.data());
            for (qsizetype i = 0; i < size; ++i) {
                if (from[i] == QChar::ParagraphSeparator) {
                    *to++ = u'\r';
                    *to++ = u'\n';
                } else {
                    *to++ = from[i];
                }
            }
        }
        m_cacheValid = true;
    }
    return m_cache;
}

int EditorBox::TextLength() const
{
    if (m_cacheValid)
        return int(m_cache.size());
    // characterCount() holds one closing paragraph mark; each block break is one CR LF
    return document()->characterCount() - 1 + document()->blockCount() - 1;
}

void EditorBox::SetText(const QString& text)
{
    // The length limit holds the user's typing and pasting; text that a command or
    // a file puts here is never cut, so that nothing is lost silently.
    const QString docText = toDocumentText(text);
    if (docText == rawText())
        return;
    // setPlainText would drop the undo-less state and reset the format; replace in place instead.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(docText);
    QTextCursor caret = textCursor();
    caret.setPosition(0);
    setTextCursor(caret);
}

int EditorBox::fromDocumentPosition(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    return position + (block.isValid() ? block.blockNumber() : document()->blockCount() - 1);
}

int EditorBox::toDocumentPosition(int crlfOffset) const
{
    int consumed = 0;  // CR LF characters before the current block
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int length = block.length() - 1;  // without the break
        if (crlfOffset - consumed <= length || !block.next().isValid())
            return block.position() + std::clamp(crlfOffset - consumed, 0, length);
        consumed += length + 2;
        if (crlfOffset < consumed)  // inside the CR LF pair
            return block.position() + length;
    }
    return 0;
}

int EditorBox::SelStart() const { return fromDocumentPosition(textCursor().selectionStart()); }

int EditorBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return fromDocumentPosition(c.selectionEnd()) - fromDocumentPosition(c.selectionStart());
}

QString EditorBox::SelText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

void EditorBox::SetSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(toDocumentPosition(std::max(0, start)));
    setTextCursor(c);
}

void EditorBox::SetSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = SelStart();
    c.setPosition(toDocumentPosition(start));
    c.setPosition(toDocumentPosition(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString EditorBox::fitToMaxLength(const QString& insert) const
{
    if (m_maxLength <= 0)
        return insert;
    const int room = m_maxLength - (TextLength() - SelLength());
    if (room >= insert.size())
        return insert;
    QString fitted = insert.left(std::max(0, room));
    if (fitted.endsWith(u'\r'))
        fitted.chop(1);
    return fitted;
}

void EditorBox::SetSelText(const QString& text)
{
    QTextCursor c = textCursor();
    c.insertText(toDocumentText(text));
    setTextCursor(c);
}

void EditorBox::SetLocked(bool locked)
{
    setReadOnly(locked);
    // a read-only box still shows its caret and lets text be selected
    setTextInteractionFlags(locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   : Qt::TextEditorInteraction);
}

void EditorBox::changeEvent(QEvent* e)
{
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // Drawn as a plain text box draws, without kerning: the shaper then
        // skips the font's pair tables for the whole paragraph at every key.
        QFont font = document()->defaultFont();
        font.setKerning(false);
        document()->setDefaultFont(font);
    }
}

bool EditorBox::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence& reserved : std::as_const(m_reserved)) {
            if (reserved.matches(pressed) == QKeySequence::ExactMatch) {
                e->ignore();  // let the window's accelerator have it
                return false;
            }
        }
    }
    return QPlainTextEdit::event(e);
}

void EditorBox::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (m_maxLength > 0 && !isReadOnly()) {
        QString typed = e->text();
        if (enter)
            typed = QStringLiteral("\r\n");
        const bool inserts = typed == QLatin1String("\r\n") || (!typed.isEmpty() && typed.at(0).isPrint());
        if (inserts && fitToMaxLength(typed).size() < typed.size())
            return;  // the box is full
    }
    // Every Enter types the one line break: the widget would make Shift+Enter
    // a soft break (U+2028) that is no line to the menus and the positions,
    // and would type nothing for Ctrl+Enter.
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier && !isReadOnly()) {
        SetSelText(QStringLiteral("\r\n"));
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

bool EditorBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void EditorBox::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText() || isReadOnly())
        return;
    const QString text = source->text();
    // A paste is taken whole or not at all: a cut-off paste would lose its end without a word.
    if (m_maxLength > 0 && TextLength() - SelLength() + crlfLength(text) > m_maxLength) {
        MsgBox(QStringLiteral("Sorry, Memory text is too large."), QStringLiteral("Paste"), QMessageBox::Warning);
        return;
    }
    SetSelText(text);
    ensureCursorVisible();
}

QStringList EditorBox::LocalFilesOf(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

// A drag started in this box moves text inside it as usual; anything from
// outside goes to the drop handler.
bool EditorBox::takesDropFromOutside(const QDropEvent* e) const
{
    return m_dropHandler && e->source() != this && !isReadOnly()
        && (e->mimeData()->hasText() || !LocalFilesOf(e->mimeData()).isEmpty());
}

void EditorBox::dragEnterEvent(QDragEnterEvent* e)
{
    if (takesDropFromOutside(e))
        e->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(e);
}

void EditorBox::dragMoveEvent(QDragMoveEvent* e)
{
    if (takesDropFromOutside(e))
        e->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(e);
}

void EditorBox::dropEvent(QDropEvent* e)
{
    if (!m_dropHandler || e->source() == this) {
        QPlainTextEdit::dropEvent(e);
        return;
    }
    if (isReadOnly()) {
        e->ignore();
        return;
    }
    const QStringList files = LocalFilesOf(e->mimeData());
    const QString text = files.isEmpty() && e->mimeData()->hasText() ? e->mimeData()->text() : QString();
    if (files.isEmpty() && !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // The handler may ask modal questions; it runs once the drop is over, so
    // that the drag source is not kept waiting meanwhile.
    QMetaObject::invokeMethod(
        this, [this, text, files] { if (m_dropHandler) m_dropHandler(text, files); }, Qt::QueuedConnection);
}
