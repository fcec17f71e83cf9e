// The editor box: a plain-text editor seen through the classic text-box
// contract. Text() uses CR LF line breaks and SelStart() counts in that text;
// the translation to the document's blocks happens here and nowhere else.
#pragma once

#include <QPlainTextEdit>
#include <functional>

class EditorBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditorBox(QWidget* parent = nullptr);

    QString Text() const;
    // Program-made text is taken whole; MaxLength limits what the user types or pastes.
    void SetText(const QString& text);  // raises Change only when the text differs
    int TextLength() const;             // length of Text() without building it

    int SelStart() const;               // 0-based, in the CR LF text
    int SelLength() const;
    QString SelText() const;
    void SetSelStart(int start);        // also drops the selection, as the text box did
    void SetSelLength(int length);
    void SetSelText(const QString& text);  // replaces the selection, caret after it

    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength) { m_maxLength = maxLength; }
    // At start-up Qt::AlignLeading: each paragraph on the side where it begins.
    // SetAlignment(AlignLeft, AlignHCenter or AlignRight) then holds for every
    // paragraph whatever its script (kept with Qt::AlignAbsolute).
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);
    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool locked);

    // Receives drops that come from outside the box: the dropped text, or the
    // local files of a file-manager drop (text/uri-list; then the text is "").
    // Without a handler the dropped text replaces the selection.
    using DropHandler = std::function<void(const QString& text, const QStringList& files)>;
    void SetDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }
    static QStringList LocalFilesOf(const QMimeData* data);

    // Keys that belong to the window's menu accelerators instead of the widget.
    void SetReservedShortcuts(const QList<QKeySequence>& keys) { m_reserved = keys; }

    // The change that the last Change() announced, in Text()'s terms: at
    // `position` the characters `removed` gave way to the `added` characters
    // now there. Not `known` when the box could not tell (then read Text() whole).
    struct TextEdit {
        bool known = false;
        int position = 0;
        QString removed;
        int added = 0;
    };
    const TextEdit& LastEdit() const { return m_lastEdit; }

    // CR LF offset <-> document position.
    int toDocumentPosition(int crlfOffset) const;
    int fromDocumentPosition(int position) const;

signals:
    void Change();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    // A drag from outside the box, of text or local files, goes to the drop handler.
    bool takesDropFromOutside(const QDropEvent* e) const;
    void applyAlignment();
    static QString toDocumentText(const QString& crlfText);
    static int crlfLength(const QString& text);  // its length once put into the box, in Text()
    QString rawText() const;                    // the document's text with \n between blocks
    QString fitToMaxLength(const QString& insert) const;
    void patchText(int from, int charsRemoved, int charsAdded);

    int m_maxLength = 0;  // 0: no limit
    Qt::Alignment m_alignment = Qt::AlignLeading;
    QList<QKeySequence> m_reserved;
    DropHandler m_dropHandler;
    // Text() as last built, patched at each change of the document so that a
    // keystroke costs the characters it changed rather than a copy of the text.
    mutable QString m_cache;
    mutable bool m_cacheValid = false;
    bool m_patched = false;  // the change under way was patched into m_cache
    TextEdit m_lastEdit;
};
