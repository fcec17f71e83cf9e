// The main window kept in step with its editor: the steps after every change
// of the text, the 250 ms timer (title, caption, marks), the title label's
// click and the activation of the window.
#include "ui/shell/Form20.h"

#include "core/document/AutosaveFile.h"
#include "ui/editor/EditorBox.h"
#include "ui/platform/Platform.h"
#include "core/text/allMod.h"
#include "core/tools/TextInformation.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace {
// A favourite sentence is at most this long, so a longer phrase completes
// none; such a phrase is not put into the Quick Favorites box, whose one-line
// layout of a whole document would cost about 10 ms at every keystroke.
constexpr int kLongestFavourite = 250;

const QString kModified = QStringLiteral(" (Modified)");
const QString kNotSaved = QStringLiteral("Not Saved!");
const QString kLocked = QStringLiteral("Locked!");
} // namespace

QString Form20::CurrentPhrase() const
{
    const QString text = Text1->Text();
    const qsizetype trimmedLength = TrimSpaces(text).size();
    const int start = std::max(1, g().gPhraseStart);
    if (trimmedLength == 0 || trimmedLength < start)
        return QString();
    QString phrase = TrimSpaces(QStringView(text).sliced(start - 1)).toString();
    phrase.remove(u'\n');
    phrase.remove(u'\r');
    return phrase;
}

QString Form20::QuickFavoritesPhrase() const
{
    // Measured before it is built: at the start of a text the phrase is the
    // whole document.
    const QString text = Text1->Text();
    const qsizetype start = std::max(1, g().gPhraseStart) - 1;
    if (start < text.size()) {
        const QStringView rest = TrimSpaces(QStringView(text).sliced(start));
        qsizetype length = 0;
        for (qsizetype i = 0; i < rest.size() && length <= kLongestFavourite; ++i)
            if (rest[i] != u'\r' && rest[i] != u'\n')
                ++length;
        if (length > kLongestFavourite)
            return QString();
    }
    return CurrentPhrase();
}

void Form20::Text1Change()
{
    MenuStatus();
    Label26->setText(cboProducts->currentText());

    const QString text = Text1->Text();
    if (text.size() == 1 && g().gCapitalizeFirst) {
        const QString upper(text.at(0).toUpper());
        if (upper != text) {
            const int caret = Text1->SelStart();
            // The write raises this handler once more, which runs every step
            // on the upper-cased text; this pass has nothing left to do.
            Text1->SetText(upper);
            Text1->SetSelStart(caret);
            g().gCapitalizeFirst = false;
            return;
        }
    }
    g().gCapitalizeFirst = false;

    FileSaved = m_savedFile.SameAsFile(CurrentFile, text);

    if (CurrentFile.isEmpty())
        Text1->setToolTip(TextInformationTooltip(text));
    if (text.isEmpty())
        Text1->setToolTip(QStringLiteral("Type here"));

    // The unsaved text survives a crash; an empty editor or a saved document
    // leave the last unsaved text in place until New/Close removes it. Such
    // a change also waits for the writes still under way, so that a removal
    // of the file that follows it is not undone by a late write.
    if (!text.isEmpty() && !FileSaved)
        m_autosave.Write(DataPath(QStringLiteral("vltrsave.dat")), text);
    else
        m_autosave.Flush();

    // Once per reaching of the limit, not at every key typed while there.
    if (text.size() < kMaxTextLength)
        m_toldFull = false;
    else if (!std::exchange(m_toldFull, true))
        MsgBox(QStringLiteral("Sorry, Text is too large."), QStringLiteral("Velotra"), QMessageBox::Warning);

    if (History.UndoRunning)
        return;
    if (History.Record(text))
        item(QStringLiteral("mnuundo"))->setEnabled(true);

    if (Text1->SelStart() <= 2)
        g().gPhraseStart = 1;
    cboProducts->setEditText(QuickFavoritesPhrase());
    FeedQuickFavorites();
    MenuStatus();
}

// The completion of the phrase being typed from the favourites is connected
// here by the Quick Favorites box; until then the box only shows the phrase.
void Form20::FeedQuickFavorites() {}

// Refilling the Quick Favorites list from the favourites window on activation.
void Form20::RefillQuickFavorites() {}

void Form20::FlushAutosave() { m_autosave.Flush(); }

void Form20::AutosaveWritten(bool ok, const QString& path, const QString& reason)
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

void Form20::Timer1Tick()
{
    Label26->setVisible(!Label26->text().isEmpty());
    Text2 = m_clipboardText;

    const QString title = FileTitleOf(CurrentFile);
    QString caption;
    if (!CurrentFile.isEmpty())
        caption = FileSaved ? title : title + kModified;
    else if (Text1->TextLength() != 0)
        caption = kNotSaved;

    QString tip = Label11->toolTip();
    if (Text1->Locked()) {
        caption = kLocked;
        Text1->setEnabled(false);
        tip = QStringLiteral("Unlock");
    } else {
        if (caption.isEmpty()) {
            caption = QStringLiteral("Welcome, ") + CurrentUserName();
            tip.clear();
        }
        if (caption == title)
            tip = CurrentFile;
        if (caption == kNotSaved)
            tip = QStringLiteral("Save file as");
        if (caption.endsWith(kModified))
            tip = QStringLiteral("Save edits");
        Image2->setVisible(g().gPrivateFile);
    }
    Label11->setText(caption);
    Label11->setToolTip(tip);

    const QString windowCaption = TrimText(title).isEmpty() ? QStringLiteral("Velotra") : QStringLiteral("Velotra - ") + title;
    if (windowTitle() != windowCaption)
        setWindowTitle(windowCaption);

    if (!m_clipboardText.isEmpty()) {
        if (item(QStringLiteral("mnulock"))->text() != QLatin1String("&Lock"))
            return;  // locked: the mark keeps its state
        Picture1->setToolTip(m_clipboardText.size() >= 20
                                 ? QStringLiteral("Save Memory { ") + m_clipboardText.left(20) + QStringLiteral(" ... }")
                                 : QStringLiteral("Save Memory { ") + m_clipboardText + QStringLiteral(" }"));
        Picture1->setVisible(true);
    } else {
        Picture1->setToolTip(QString());
        Picture1->setVisible(false);
    }
}

void Form20::Label11Click()
{
    const QString caption = Label11->text();
    if (caption.right(11) == kModified)
        runCommand(QStringLiteral("mnusave"));
    else if (caption == kNotSaved)
        runCommand(QStringLiteral("mnusaveas"));
    else if (!caption.isEmpty() && caption == FileTitleOf(CurrentFile))
        runCommand(QStringLiteral("mnuProperties"));
    else if (caption == kLocked)
        runCommand(QStringLiteral("mnulock"));
}

void Form20::MainWindowActivated()
{
    if (g().gTransparent)
        SetWindowOpacity(this, 60);
    else
        ClearWindowOpacity(this);
    if (g().gOnTop)
        SetTopmost(this);
    RefillQuickFavorites();
    cboProducts->setEditText(QuickFavoritesPhrase());
}
