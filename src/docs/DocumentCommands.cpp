/*
 * Implements New/Close and binds it to the mnunew command. NewClose can run mnusave first; a set
 * OpeningFile flag then ends it and is reset, so the flag holds for one call only; otherwise the
 * editor, the file name, the autosave file, the undo and redo items and two global flags are
 * reset.
 */
#include "docs/DocumentCommands.h"

#include "app/EditorBox.h"
#include "app/Form20.h"
#include "app/common/Platform.h"
#include "app/common/allMod.h"

#include <QAction>
#include <QFile>

void NewClose(Form20& form)
{
    if (!form.FileSaved) {
        const auto answer = MsgBox(QStringLiteral("Do you want to save changes?"), QStringLiteral("Save"),
                                   QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            form.runCommand(QStringLiteral("mnusave"));
    }
    if (form.OpeningFile) {
        form.OpeningFile = false;
        return;
    }
    form.Text1->SetText(QString());
    form.CurrentFile.clear();
    form.FileSaved = true;
    const QString autosave = DataPath(QStringLiteral("vltrsave.dat"));
    // The file is emptied before it is removed, so it keeps no old text even if the removal fails.
    WriteTextFile(autosave, QString());
    QFile::remove(autosave);
    form.MenuStatus();
    form.item(QStringLiteral("mnuundo"))->setEnabled(false);
    form.item(QStringLiteral("mnuredo"))->setEnabled(false);
    g().gPrivateFile = false;
    g().gCapitalizeFirst = true;
    form.Text1->setFocus();
}

void installDocumentCommands(Form20& form)
{
    form.setCommand(QStringLiteral("mnunew"), [&form] { NewClose(form); });
}
