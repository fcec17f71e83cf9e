#include "ui/editor/EditorController.h"

#include "core/document/Document.h"
#include "core/memory/Favourites.h"
#include "core/settings/SettingsStore.h"
#include "core/text/LinkWords.h"
#include "core/text/TextHelpers.h"
#include "core/text/TextFiles.h"
#include "core/text/SystemInfo.h"
#include "core/tools/TextInformation.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

namespace {
// A favourite sentence is at most this long, so a longer phrase completes
// none; such a phrase is not put into the Quick Favorites box, whose one-line
// layout of a whole document would cost about 10 ms at every keystroke.
constexpr int kLongestFavourite = 250;

const QString kModified = QStringLiteral(" (Modified)");
const QString kNotSaved = QStringLiteral("Not Saved!");
const QString kLocked = QStringLiteral("Locked!");
} // namespace

// Keys and mouse of the editor, the title label's click and the window's
// activation, seen through one event filter so that the editor box stays a
// plain text box.
class EditorEvents : public QObject {
public:
    explicit EditorEvents(EditorController& controller)
        : f(controller)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == f.m_view.editor) {
            if (event->type() == QEvent::ShortcutOverride && altAlone(static_cast<QKeyEvent*>(event))) {
                // Taken here, the tap never reaches the menu bar, which would
                // otherwise keep it for its own keyboard navigation.
                event->accept();
                return true;
            }
            if (event->type() == QEvent::KeyPress)
                return keyPress(static_cast<QKeyEvent*>(event));
            if (event->type() == QEvent::KeyRelease)
                return keyRelease(static_cast<QKeyEvent*>(event));
        } else if (watched == f.m_view.editor->viewport()) {
            return mouse(event);
        } else if (watched == f.m_view.quickFavorites->lineEdit()) {
            if (event->type() == QEvent::KeyPress)
                return quickFavoritesKey(static_cast<QKeyEvent*>(event));
        } else if (watched == f.m_view.insertWordLabel) {
            if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                f.insertCompletion();
        } else if (watched == f.m_view.titleLabel) {
            if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                && f.m_view.titleLabel->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                f.titleClicked();
        } else if (watched == f.m_view.window) {
            if (event->type() == QEvent::WindowActivate) {
                f.windowActivated();
                f.refreshCommandState();
                f.tickSoon();
            } else if (event->type() == QEvent::WindowDeactivate) {
                f.refreshCommandState();
            } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
                f.m_timer.stop();  // nothing of what it keeps up to date can be seen
                f.m_tickSoon.stop();
            } else if (event->type() == QEvent::Show && !event->spontaneous() && !f.m_timer.isActive()) {
                f.tick();
                f.m_timer.start();
            }
        }
        return false;
    }

private:
    static bool altAlone(const QKeyEvent* e)
    {
        const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        return e->key() == Qt::Key_Alt && (mods & ~Qt::AltModifier) == Qt::NoModifier;
    }

    bool keyPress(QKeyEvent* e)
    {
        f.refreshCommandState();
        if (f.updateCheckPending) {
            f.updateCheckPending = false;
            const int day = f.today().day();
            if (day == 1 || day == 15) {
                f.silentUpdateCheck = true;
                f.m_commands.run(cmd::checkForUpdates);
            }
        }

        const int key = e->key();
        const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        m_altAlone = altAlone(e);

        if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
            if (f.m_commands.action(cmd::hide)->isEnabled())
                f.m_commands.run(cmd::hide);
            return true;
        }
        if (enter && mods == Qt::AltModifier) {
            f.m_commands.runIfEnabled(cmd::properties);
            return true;
        }
        if (key == Qt::Key_Z && mods == Qt::ControlModifier) {
            f.m_commands.runIfEnabled(cmd::undo);
            return true;
        }
        if (key == Qt::Key_Y && mods == Qt::ControlModifier) {
            f.m_commands.runIfEnabled(cmd::redo);
            return true;
        }
        if (m_altAlone)
            return true;  // the Edit menu opens when Alt is let go alone (keyRelease)
        if (key == Qt::Key_Space && mods == Qt::NoModifier) {
            if (f.m_view.quickFavorites->lineEdit() == nullptr || f.m_view.quickFavorites->lineEdit()->selectedText().size() < 2)
                f.phraseStartsHere();
            return false;
        }
        if (enter && (mods == Qt::NoModifier || mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::AltModifier)
                      || mods == (Qt::ShiftModifier | Qt::AltModifier))) {
            f.phraseStartsHere();
            return false;  // the editor box types the line break, within its length limit
        }
        if ((key == Qt::Key_Tab && mods == Qt::NoModifier)
            || (key == Qt::Key_Comma && mods == Qt::NoModifier && e->modifiers().testFlag(Qt::KeypadModifier))) {
            f.phraseStartsHere();
            return false;
        }
        if (key == Qt::Key_Insert && mods == Qt::ControlModifier) {
            if (f.m_view.quickFavorites->lineEdit())
                f.m_view.editor->SetSelText(f.m_view.quickFavorites->lineEdit()->selectedText());
            f.phraseStartsHere();
            return true;
        }
        return false;
    }

    bool quickFavoritesKey(QKeyEvent* e)
    {
        QLineEdit* line = f.m_view.quickFavorites->lineEdit();
        f.m_lastComboKey = e->key();
        if (e->key() == Qt::Key_Backspace && line->hasSelectedText() && line->selectionStart() > 0) {
            // the key then takes the completion and the character before it
            line->setSelection(line->selectionStart() - 1, 50);
            return false;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            f.m_view.editor->SetSelText(line->text());
            f.m_view.editor->setFocus();
            return true;
        }
        return false;
    }

    bool keyRelease(QKeyEvent* e)
    {
        if (e->key() == Qt::Key_Alt && m_altAlone) {
            m_altAlone = false;
            f.showEditPopupMenu(QCursor::pos());
            return true;
        }
        return false;
    }

    bool mouse(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const bool link = IsLinkWord(f.wordAtPoint(e->position().toPoint()));
            const Qt::CursorShape shape = link ? Qt::PointingHandCursor : Qt::IBeamCursor;
            if (f.m_view.editor->viewport()->cursor().shape() != shape)
                f.m_view.editor->viewport()->setCursor(shape);
            return false;
        }
        case QEvent::MouseButtonPress: {
            m_altAlone = false;
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::RightButton) {
                m_rightPressShowedMenu = true;
                f.showEditPopupMenu(e->globalPosition().toPoint());
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::RightButton) {
                f.m_view.window->setCursor(Qt::ArrowCursor);
                // The menu of the press usually takes the release; when it
                // reaches the editor anyway, the menu is not shown twice.
                if (!std::exchange(m_rightPressShowedMenu, false))
                    f.showEditPopupMenu(e->globalPosition().toPoint());
                return true;
            }
            if (e->button() == Qt::LeftButton) {
                f.refreshCommandState();
                const QString word = f.wordAtPoint(e->position().toPoint());
                if (IsLinkWord(word))
                    OpenWithShell(LinkTarget(word));
            }
            return false;
        }
        case QEvent::MouseButtonDblClick:
            // decided after the editor has selected the word under the mouse
            QMetaObject::invokeMethod(this, [this] { doubleClicked(); }, Qt::QueuedConnection);
            return false;
        default:
            return false;
        }
    }

    void doubleClicked()
    {
        f.refreshCommandState();
        if (f.m_view.editor->SelLength() == 0 && f.m_document.isSaved())
            f.m_commands.runIfEnabled(cmd::open);
    }

    EditorController& f;
    bool m_altAlone = false;
    bool m_rightPressShowedMenu = false;
};

EditorController::EditorController(const EditorView& view, Document& document, RecentFiles& recentFiles,
                                   CommandRegistry& commands, WindowEffects& effects, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_document(document)
    , m_recentFiles(recentFiles)
    , m_commands(commands)
    , m_effects(effects)
    , m_commandState(commands)
{
    // Every connection below ends with this object, before the window's teardown.
    auto* events = new EditorEvents(*this);
    m_events.reset(events);

    EditorBox* editor = m_view.editor;
    connect(editor, &EditorBox::Change, events, [this] { textChanged(); });
    // Any edit at the start of the text ends the program's capital of its first letter.
    connect(editor->document(), &QTextDocument::contentsChange, events, [this](int position, int, int) {
        if (position == 0 && !m_capitalizing)
            m_typedFirst = QChar();
    });
    // The commands that need a selection follow it as the keys or the mouse move it,
    // not only at the next key press.
    connect(editor, &QPlainTextEdit::selectionChanged, events, [this] { refreshCommandState(); });

    // On X11 every read of the clipboard asks its owner; the text is read once per change.
    QClipboard* clipboard = QApplication::clipboard();
    m_clipboardText = clipboard->text();
    connect(clipboard, &QClipboard::dataChanged, events, [this, clipboard] {
        m_clipboardText = clipboard->text();
        ++m_tickInputs;
        tickSoon();
    });
    connect(&document, &Document::changed, this, [this] {
        ++m_tickInputs;
        tickSoon();
    });

    editor->installEventFilter(events);
    editor->viewport()->installEventFilter(events);
    editor->viewport()->setMouseTracking(true);
    m_view.titleLabel->installEventFilter(events);
    m_view.insertWordLabel->installEventFilter(events);
    if (QLineEdit* line = m_view.quickFavorites->lineEdit())
        line->installEventFilter(events);
    connect(m_view.quickFavorites, &QComboBox::editTextChanged, events, [this] {
        if (!m_writingQuickFavorites)
            quickFavoritesChanged();
    });
    m_view.window->installEventFilter(events);

    commands.define(cmd::undo, [this] { undo(); });
    commands.define(cmd::redo, [this] { redo(); });
    commands.action(cmd::undo)->setEnabled(false);
    commands.action(cmd::redo)->setEnabled(false);

    // Runs on the writer's thread. A success after a success changes nothing,
    // so typing does not wake this thread once more per key.
    m_autosave.setResultHandler([this, lastOk = true](bool ok, const QString& path, const QString& reason) mutable {
        if (ok && std::exchange(lastOk, ok))
            return;
        lastOk = ok;
        QMetaObject::invokeMethod(this, [this, ok, path, reason] { autosaveWritten(ok, path, reason); },
                                  Qt::QueuedConnection);
    });

    // The title and the marks follow their inputs as soon as the event loop
    // is free (tickSoon); the slow timer only puts back what something else
    // wrote into the widgets they keep.
    m_tickSoon.setSingleShot(true);
    m_tickSoon.setInterval(0);
    connect(&m_tickSoon, &QTimer::timeout, this, &EditorController::tick);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &EditorController::tick);
    m_timer.start();
}

EditorController::~EditorController()
{
    m_autosave.setResultHandler(nullptr);  // the writer outlives this body; nothing may be queued to a dying object
}

void EditorController::refreshCommandState()
{
    EditorSnapshot state;
    state.locked = m_locked;
    if (m_locked) {
        m_view.onTopMark->setVisible(false);
    } else {
        if (m_effects.isOnTop())
            m_view.onTopMark->setVisible(true);
        EditorBox* editor = m_view.editor;
        state.length = editor->TextLength();
        state.lineBreaks = state.length == 0 ? -1 : editor->document()->blockCount() - 1;  // one CR LF per block break
        state.selectionLength = editor->SelLength();
        state.untitled = m_document.isUntitled();
        state.clipboardEmpty = m_clipboardText.isEmpty();
        state.saved = m_document.isSaved();
        state.fontsChanged = SettingChanged(QStringLiteral("Fonts"));
    }
    m_commandState.apply(state);
}

void EditorController::replaceSelectionOrAll(const std::function<QString(const QString&)>& convert, Pointer pointer,
                                             Reading reading)
{
    std::optional<BusyCursor> busy;
    if (pointer == Pointer::Busy)
        busy.emplace();
    EditorBox* editor = m_view.editor;
    const bool fromStart = editor->SelLength() == 0 || editor->SelStart() == 0;
    const auto read = [&](const QString& text) {
        return reading == Reading::AsTyped && fromStart ? asTyped(text) : text;
    };
    if (editor->SelLength() != 0)
        editor->SetSelText(convert(read(editor->SelText())));
    else
        editor->SetText(convert(read(editor->Text())));
}

QString EditorController::asTyped(const QString& textFromStart) const
{
    if (m_typedFirst.isNull() || textFromStart.isEmpty() || textFromStart.at(0) != m_typedFirst.toUpper())
        return textFromStart;
    QString text = textFromStart;
    text[0] = m_typedFirst;
    return text;
}

void EditorController::startNewText()
{
    m_commands.action(cmd::undo)->setEnabled(false);
    m_commands.action(cmd::redo)->setEnabled(false);
    m_capitalizeFirst = true;
}

QString EditorController::titleCaption() const { return m_view.titleLabel->text(); }

void EditorController::writeAutosave(const QString& text) { m_autosave.write(AutosavePath(), text); }

void EditorController::flushAutosave() { m_autosave.flush(); }

void EditorController::removeAutosave()
{
    m_autosave.flush();
    RemoveAutosaveFile();
}

void EditorController::requestExit(bool keepSettings)
{
    if (m_exitHandler)
        m_exitHandler(keepSettings);
}

void EditorController::setLocked(bool locked)
{
    m_locked = locked;
    m_view.editor->SetLocked(locked);
    tickSoon();
}

void EditorController::tickSoon()
{
    if (m_timer.isActive() && !m_tickSoon.isActive())
        m_tickSoon.start();  // while the window is hidden, showing it ticks
}

void EditorController::phraseStartsHere() { m_phraseStart = m_view.editor->SelStart() + 1; }

QString EditorController::currentPhrase() const
{
    const QString text = m_view.editor->Text();
    const qsizetype trimmedLength = TrimSpaces(text).size();
    const int start = std::max(1, m_phraseStart);
    if (trimmedLength == 0 || trimmedLength < start)
        return QString();
    QString phrase = TrimSpaces(QStringView(text).sliced(start - 1)).toString();
    phrase.remove(u'\n');
    phrase.remove(u'\r');
    return phrase;
}

QString EditorController::quickFavoritesPhrase() const
{
    // Measured before it is built: at the start of a text the phrase is the
    // whole document.
    const QString text = m_view.editor->Text();
    const qsizetype start = std::max(1, m_phraseStart) - 1;
    if (start < text.size()) {
        const QStringView rest = TrimSpaces(QStringView(text).sliced(start));
        qsizetype length = 0;
        for (qsizetype i = 0; i < rest.size() && length <= kLongestFavourite; ++i)
            if (rest[i] != u'\r' && rest[i] != u'\n')
                ++length;
        if (length > kLongestFavourite)
            return QString();
    }
    return currentPhrase();
}

void EditorController::textChanged()
{
    EditorBox* editor = m_view.editor;
    const QString text = editor->Text();
    // Before anything can change the text again (the first letter's capital below).
    const EditorBox::TextEdit& edit = editor->LastEdit();
    if (edit.known && m_tallied)
        m_tally.update(text, edit.position, edit.removed, edit.added);
    else
        m_tally.reset(text);
    m_tallied = true;
    // Whichever way this ends: text appearing or emptied, or a new completion
    // label, show in the title and the marks at once.
    const auto followTitle = qScopeGuard([this, &text] {
        if (!m_lastTick || m_lastTick->hasText == text.isEmpty() || m_lastTick->insertWord != m_view.insertWordLabel->text())
            tickSoon();
    });

    refreshCommandState();
    m_view.insertWordLabel->setText(m_view.quickFavorites->currentText());
    if (text.size() == 1 && m_capitalizeFirst) {
        const QString upper(text.at(0).toUpper());
        if (upper != text) {
            const int caret = editor->SelStart();
            // The write raises this handler once more, which runs every step
            // on the upper-cased text; this pass has nothing left to do.
            m_capitalizeFirst = false;
            m_capitalizing = true;
            editor->SetText(upper);
            m_capitalizing = false;
            m_typedFirst = text.at(0);
            editor->SetSelStart(caret);
            return;
        }
    }
    m_capitalizeFirst = false;

    m_document.compareWith(text);

    if (m_document.isUntitled())
        editor->setToolTip(m_tally.tooltip(text));
    if (text.isEmpty())
        editor->setToolTip(QStringLiteral("Type here"));

    // The unsaved text survives a crash; an empty editor or a saved document
    // leave the last unsaved text in place until New/Close removes it. Such
    // a change also waits for the writes still under way, so that a removal
    // of the file that follows it is not undone by a late write.
    if (!text.isEmpty() && !m_document.isSaved()) {
        if (m_autosavePath.isEmpty())
            m_autosavePath = AutosavePath();  // the data folder is settled at the start
        m_autosave.write(m_autosavePath, text);
    } else {
        m_autosave.flush();
    }

    // Once per reaching of the limit, not at every key typed while there.
    if (text.size() < kMaxTextLength)
        m_toldFull = false;
    else if (!std::exchange(m_toldFull, true))
        MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Velotra"), QMessageBox::Warning);

    if (m_history.replaying)
        return;
    if (m_history.record(text))
        m_commands.action(cmd::undo)->setEnabled(true);

    if (editor->SelStart() <= 2)
        m_phraseStart = 1;
    showPhraseInQuickFavorites();
    refreshCommandState();
}

void EditorController::showPhraseInQuickFavorites()
{
    const QString phrase = quickFavoritesPhrase();
    const QString shown = m_view.quickFavorites->currentText();
    if (shown == phrase)
        return;  // no change of the box, so no completion either
    // A phrase that no favourite completes empties the box. While typing goes
    // on without one, the box is empty already: writing the phrase into it
    // only to empty it again repainted it at every key.
    if (shown.isEmpty() && !phrase.isEmpty() && m_lastComboKey != Qt::Key_Delete
        && m_view.insertWordLabel->text().isEmpty() && m_view.quickFavorites->lineEdit()
        && CompleteFavourite(m_favourites, phrase).size() <= phrase.size())
        return;
    {
        const QScopedValueRollback<bool> writing(m_writingQuickFavorites, true);
        m_view.quickFavorites->setEditText(phrase);
    }
    quickFavoritesChanged();
}

void EditorController::quickFavoritesChanged()
{
    QLineEdit* line = m_view.quickFavorites->lineEdit();
    if (!line)
        return;
    const QScopedValueRollback<bool> writing(m_writingQuickFavorites, true);
    if (m_lastComboKey != Qt::Key_Delete) {
        // The rest of the favourite that begins with what the box holds is
        // selected (at most 50 characters of it); no such rest empties the box.
        const QString typed = line->text();
        const QString favourite = CompleteFavourite(m_favourites, typed);
        if (favourite.size() > typed.size()) {
            line->setText(favourite);
            line->setSelection(int(typed.size()), 50);
        } else if (!typed.isEmpty()) {
            line->clear();
        }
    }
    m_view.insertWordLabel->setText(line->hasSelectedText() ? line->text() : QString());
    if (!m_lastTick || m_lastTick->insertWord != m_view.insertWordLabel->text())
        tickSoon();
}

void EditorController::insertCompletion()
{
    if (QLineEdit* line = m_view.quickFavorites->lineEdit())
        m_view.editor->SetSelText(line->selectedText());
    phraseStartsHere();
    m_view.editor->setFocus();
}

void EditorController::refillQuickFavorites()
{
    if (!m_favouritesSource)
        return;
    QStringList sentences = m_favouritesSource();
    sentences.removeIf([](const QString& s) { return TrimSpaces(s).isEmpty(); });
    if (sentences == m_favourites)
        return;  // the box's list is rebuilt only when the favourites changed
    m_favourites = std::move(sentences);
    QComboBox* box = m_view.quickFavorites;
    const QScopedValueRollback<bool> writing(m_writingQuickFavorites, true);
    const QString shown = box->currentText();
    box->clear();
    box->addItems(m_favourites);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

void EditorController::autosaveWritten(bool ok, const QString& path, const QString& reason)
{
    if (ok) {
        m_autosaveFailing = false;
        return;
    }
    if (m_autosaveFailing)
        return;
    m_autosaveFailing = true;  // set first: the message box runs an event loop that delivers further results
    MsgBox(QStringLiteral("Unsaved text cannot be kept safe: the autosave file \"%1\" cannot be written (%2).\n\n"
                          "Velotra keeps trying at every change. Save your text to a file to keep it.")
               .arg(path, reason),
           QStringLiteral("Velotra"), QMessageBox::Warning);
}

EditorController::TickState EditorController::tickState() const
{
    TickState state;
    state.inputs = m_tickInputs;
    state.hasText = m_view.editor->TextLength() != 0;
    state.locked = m_locked;
    state.editorEnabled = m_view.editor->isEnabled();
    state.insertWord = m_view.insertWordLabel->text();
    state.insertWordShown = !m_view.insertWordLabel->isHidden();
    state.caption = m_view.titleLabel->text();
    state.tip = m_view.titleLabel->toolTip();
    state.windowCaption = m_view.window->windowTitle();
    state.privateShown = !m_view.privateMark->isHidden();
    state.memoryShown = !m_view.memoryMark->isHidden();
    state.memoryTip = m_view.memoryMark->toolTip();
    return state;
}

void EditorController::tick()
{
    // Most ticks find the same inputs and the same widgets as the last one
    // left them.
    m_tickSoon.stop();
    if (m_lastTick && *m_lastTick == tickState())
        return;
    updateTitleAndMarks();
    m_lastTick = tickState();
}

void EditorController::updateTitleAndMarks()
{
    QLabel* title = m_view.titleLabel;
    m_view.insertWordLabel->setVisible(!m_view.insertWordLabel->text().isEmpty());

    const QString fileTitle = m_document.title();
    QString caption;
    if (!m_document.isUntitled())
        caption = m_document.isSaved() ? fileTitle : fileTitle + kModified;
    else if (m_view.editor->TextLength() != 0)
        caption = kNotSaved;

    QString tip = title->toolTip();
    if (m_locked) {
        caption = kLocked;
        m_view.editor->setEnabled(false);
        tip = QStringLiteral("Unlock");
    } else {
        if (caption.isEmpty()) {
            caption = QStringLiteral("Welcome, ") + CurrentUserName();
            tip.clear();
        }
        if (caption == fileTitle)
            tip = m_document.path();
        if (caption == kNotSaved)
            tip = QStringLiteral("Save file as");
        if (caption.endsWith(kModified))
            tip = QStringLiteral("Save edits");
        m_view.privateMark->setVisible(m_document.isPrivate());
    }
    title->setText(caption);
    title->setToolTip(tip);

    const QString windowCaption =
        TrimText(fileTitle).isEmpty() ? QStringLiteral("Velotra") : QStringLiteral("Velotra - ") + fileTitle;
    if (m_view.window->windowTitle() != windowCaption)
        m_view.window->setWindowTitle(windowCaption);

    QLabel* memory = m_view.memoryMark;
    if (!m_clipboardText.isEmpty()) {
        if (m_locked)
            return;  // the mark keeps its state
        memory->setToolTip(m_clipboardText.size() >= 20
                               ? QStringLiteral("Save Memory { ") + m_clipboardText.left(20) + QStringLiteral(" ... }")
                               : QStringLiteral("Save Memory { ") + m_clipboardText + QStringLiteral(" }"));
        memory->setVisible(true);
    } else {
        memory->setToolTip(QString());
        memory->setVisible(false);
    }
}

void EditorController::titleClicked()
{
    const QString caption = m_view.titleLabel->text();
    if (caption.right(11) == kModified)
        m_commands.run(cmd::save);
    else if (caption == kNotSaved)
        m_commands.run(cmd::saveAs);
    else if (!caption.isEmpty() && caption == m_document.title())
        m_commands.run(cmd::properties);
    else if (caption == kLocked)
        m_commands.run(cmd::lock);
}

void EditorController::windowActivated()
{
    m_effects.reapply();
    refillQuickFavorites();
    showPhraseInQuickFavorites();
}

void EditorController::showEditPopupMenu(const QPoint& globalPos)
{
    QComboBox* box = m_view.quickFavorites;
    EditorBox* editor = m_view.editor;
    const bool boxEnabled = box->isEnabled();
    box->setEnabled(false);
    // drop the editor's mouse capture so that it shows no menu of its own
    const bool editorEnabled = editor->isEnabled();
    editor->setEnabled(false);
    editor->setEnabled(editorEnabled);
    m_commands.menu(cmd::editMenu)->exec(globalPos);
    box->setEnabled(boxEnabled);
    editor->setFocus();
}

void EditorController::undo()
{
    if (!m_history.canUndo()) {
        m_commands.action(cmd::undo)->setEnabled(false);
        Beep();
        return;
    }
    m_history.replaying = true;
    const QString text = m_history.stepBack();
    m_view.editor->SetText(text);
    m_history.replaying = false;
    m_view.editor->SetSelStart(m_view.editor->TextLength());
    m_commands.action(cmd::redo)->setEnabled(true);
}

void EditorController::redo()
{
    if (!m_history.canRedo()) {
        m_commands.action(cmd::redo)->setEnabled(false);
        Beep();
        return;
    }
    m_history.replaying = true;
    const QString text = m_history.stepForward();
    m_view.editor->SetText(text);
    m_history.replaying = false;
    m_view.editor->SetSelStart(m_view.editor->TextLength());
}

QString EditorController::wordAtPoint(const QPoint& viewportPos) const
{
    const QString text = m_view.editor->Text();
    if (text.isEmpty())
        return QString();
    // the character under the point, not the gap nearest to it
    const QTextCursor gap = m_view.editor->cursorForPosition(viewportPos);
    const QTextBlock block = gap.block();
    int documentPos = gap.position();
    if (QTextLayout* layout = block.layout()) {
        const int inBlock = gap.position() - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (line.isValid()) {
            const qreal offset = m_view.editor->cursorRect(gap).left() - line.cursorToX(inBlock);
            documentPos = block.position() + line.xToCursor(viewportPos.x() - offset, QTextLine::CursorOnCharacter);
        }
    }
    return LinkWordAt(text, m_view.editor->fromDocumentPosition(documentPos) + 1);
}

QString EditorController::wordAtMouse() const { return wordAtPoint(m_view.editor->viewport()->mapFromGlobal(QCursor::pos())); }
