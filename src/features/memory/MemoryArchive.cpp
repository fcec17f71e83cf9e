#include "features/memory/MemoryArchive.h"

#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LabelButton.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>

bool IsPasswordManagerSecret(const QMimeData* data)
{
    // The mark that Linux password managers put beside a copied password.
    return data && data->data(QStringLiteral("x-kde-passwordManagerHint")).trimmed() == "secret";
}

MemoryArchive::MemoryArchive(EditorContext& context, QWidget* owner)
    : ListWindow(QStringLiteral("Form11"), QStringLiteral(" Memory Archive"), QStringLiteral("Entry"), owner)
    , m_context(context)
{
    connect(addButton(QStringLiteral("Label5"), QStringLiteral("Copy"), QStringLiteral("edit-copy"), QString(), 150),
            &LabelButton::clicked, this, &MemoryArchive::copySelected);
    connect(addButton(QStringLiteral("Label4"), QStringLiteral("Delete (Del)"), QStringLiteral("edit-delete"), QString(), 600),
            &LabelButton::clicked, this, &MemoryArchive::deleteSelected);
    connect(addButton(QStringLiteral("Label2"), QStringLiteral("Delete All (Shift+Del)"), QStringLiteral("edit-clear"),
                      QString(), 1050),
            &LabelButton::clicked, this, &MemoryArchive::deleteAll);
    connect(addButton(QStringLiteral("Label3"), QStringLiteral("Send to Velotra (Shift+F6)"), QStringLiteral("go-next"),
                      QString(), 1500),
            &LabelButton::clicked, this, &MemoryArchive::sendSelected);
    connect(addButton(QStringLiteral("Label1"), QStringLiteral("Sentences Viewer (F2)"), QStringLiteral("document-preview"),
                      QStringLiteral("\u2630"), 1950),
            &LabelButton::clicked, this, &MemoryArchive::toggleViewer);
    connect(addButton(QStringLiteral("closbtn"), QStringLiteral("Close (ESC)"), QStringLiteral("window-close"),
                      QStringLiteral("\u2715"), 5000),
            &LabelButton::clicked, this, &QWidget::hide);
    connect(list(), &QListWidget::itemDoubleClicked, this, &MemoryArchive::sendSelected);

    QClipboard* clipboard = QApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, [this, clipboard] {
        if (m_collecting)
            clipboardChanged(clipboard->mimeData());
    });
    restart();
}

QStringList MemoryArchive::entries() const
{
    QStringList texts;
    for (int i = 0; i < list()->count(); ++i)
        texts << list()->item(i)->text();
    return texts;
}

void MemoryArchive::add(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < list()->count(); ++i)
        if (list()->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return;
    list()->addItem(text);
    while (list()->count() > kArchiveSize)
        delete list()->takeItem(0);
    list()->setCurrentRow(list()->count() - 1);
    showSelectedInViewer();
}

void MemoryArchive::clipboardChanged(const QMimeData* data)
{
    if (!data || !data->hasText() || IsPasswordManagerSecret(data))
        return;
    add(data->text());
}

void MemoryArchive::restart()
{
    list()->clear();
    viewer()->clear();
    m_collecting = true;
    clipboardChanged(QApplication::clipboard()->mimeData());
}

void MemoryArchive::discard()
{
    list()->clear();
    viewer()->clear();
    m_collecting = false;
    hide();
}

void MemoryArchive::copySelected()
{
    const QString entry = selectedEntry();
    if (entry.isEmpty())
        return;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(entry);
}

void MemoryArchive::deleteSelected()
{
    QListWidgetItem* item = list()->currentItem();
    if (!item || !item->isSelected())
        return;
    QClipboard* clipboard = QApplication::clipboard();
    if (item->text() == clipboard->text()) {
        if (MsgBox(QStringLiteral("You will Clear Memory text!"), QStringLiteral("Memory Archive - Clear Memory"),
                   QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
            return;
        clipboard->clear();
    }
    delete list()->takeItem(list()->row(item));
    viewer()->clear();
}

void MemoryArchive::deleteAll()
{
    if (MsgBox(QStringLiteral("You will delete all text!"), QStringLiteral("Memory Archive - Delete All"),
               QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    list()->clear();
    viewer()->clear();
    hide();
}

void MemoryArchive::sendSelected()
{
    if (m_context.isLocked())
        return;
    const QString entry = selectedEntry();
    if (entry.isEmpty())
        return;
    m_context.editor().SetSelText(entry);
    QWidget* main = m_context.window();
    if (main->isMinimized()) {
        main->showNormal();
        main->raise();
        main->activateWindow();
    }
    m_context.editor().setFocus();
}

bool MemoryArchive::key(int key, Qt::KeyboardModifiers modifiers, QObject* from)
{
    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Delete:
            deleteSelected();
            return true;
        case Qt::Key_Escape:
            hide();
            return true;
        case Qt::Key_F6:
            if (from == list() || from == viewer())
                discard();
            else
                hide();
            return true;
        default:
            return false;
        }
    }
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_Delete) {
        deleteAll();
        return true;
    }
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_F6) {
        sendSelected();
        return true;
    }
    if (modifiers == Qt::ControlModifier && key == Qt::Key_F2) {
        toggleViewer();
        return true;
    }
    return false;
}
