#include "features/spell/SpellCommands.h"

#include "core/settings/SettingsStore.h"
#include "core/spell/WordDictionary.h"
#include "features/spell/LoadingWindow.h"
#include "features/spell/SpellDialog.h"
#include "ui/commands/CommandIds.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// Owns the dictionary for the whole run: read at the first Check Spelling, on
// a worker thread behind the loading window so that the window paints and the
// program keeps answering, and never read again (not even after a failure).
class SpellChecker : public QObject {
public:
    SpellChecker(CommandRegistry& commands, EditorContext& context)
        : QObject(context.window())
        , m_commands(commands)
        , m_context(context)
    {
    }
    ~SpellChecker() override
    {
        if (m_loader)
            m_loader->wait();
    }

    void checkSpelling()
    {
        if (m_loader || (m_dialog && m_dialog->isVisible()))
            return;  // already under way
        // The dialogs must come in front of an always-on-top window; it goes back on top after.
        auto inFront = std::make_shared<OnTopSuspender>(m_context.windowEffects(),
                                                        [this] { m_commands.run(cmd::alwaysOnTop); });
        if (m_dictionary.isLoaded())
            openDialog(inFront, nullptr);
        else
            load(inFront);
    }

private:
    using Suspension = std::shared_ptr<OnTopSuspender>;

    void load(const Suspension& inFront)
    {
        auto* window = new LoadingWindow(m_context.window());
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        // Reading starts once the window has had its first paint.
        QTimer::singleShot(100, window, [this, window, inFront] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            auto loaded = std::make_shared<WordDictionary>();
            const QString path = DictionaryPath();
            m_loader = QThread::create([loaded, path] { loaded->Load(path); });
            connect(m_loader, &QThread::finished, window, [this, window, inFront, loaded] {
                m_loader->deleteLater();
                m_loader = nullptr;
                QApplication::restoreOverrideCursor();
                m_dictionary = std::move(*loaded);
                if (m_dictionary.readable())
                    SaveSetting(QStringLiteral("Words"), QStringLiteral("Count"),
                                QString::number(m_dictionary.wordCount()));
                window->hide();
                openDialog(inFront, window);
            });
            m_loader->start();
        });
    }

    // The loading window, if any, goes when the dialog has closed.
    void openDialog(const Suspension& inFront, QWidget* loadingWindow)
    {
        if (!m_dictionary.readable()) {
            // Checking against no words would call every word wrong.
            MsgBox(QStringLiteral("The word list could not be read, so nothing was checked:\n%1\n(%2)")
                       .arg(m_dictionary.path(), m_dictionary.error()),
                   QStringLiteral("Check Spelling"), QMessageBox::Warning);
            delete loadingWindow;
            return;
        }
        auto* dialog = new SpellDialog(m_context, m_dictionary, m_context.window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog = dialog;
        // Closing puts the main window back on top and ends the loading window.
        const auto closed = [held = std::make_shared<Suspension>(inFront),
                             loadingWindow = QPointer<QWidget>(loadingWindow)] {
            held->reset();
            delete loadingWindow.data();
        };
        connect(dialog, &QDialog::finished, this, closed);
        connect(dialog, &QObject::destroyed, this, closed);
        if (dialog->start())
            dialog->show();
        else
            dialog->deleteLater();  // nothing to check: it was never shown
    }

    CommandRegistry& m_commands;
    EditorContext& m_context;
    WordDictionary m_dictionary;
    QThread* m_loader = nullptr;
    QPointer<SpellDialog> m_dialog;
};

} // namespace

void registerSpellCommands(CommandRegistry& commands, EditorContext& context)
{
    auto* checker = new SpellChecker(commands, context);
    commands.define(cmd::checkSpelling, [checker] { checker->checkSpelling(); }, CommandRegistry::WhenDisabled::Beep);
}
