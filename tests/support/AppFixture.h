// The one fixture of the window tests: the whole program (without the splash)
// over a fresh temporary program folder, settings folder and scripted
// prompter; typing of any characters and a clipboard seen by the editor.
#pragma once

#include "support/GuiFixture.h"

#include "core/document/AutosaveFile.h"
#include "core/document/Document.h"
#include "core/document/RecentFiles.h"
#include "core/text/ProgramFolder.h"
#include "core/text/SystemInfo.h"
#include "core/text/TextFiles.h"
#include "core/text/TextHelpers.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorController.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QtTest>

struct AppFixture {
    GuiFixture fx;
    Application app;

    // The autosave file, once the editor's writes have reached it.
    QString autosave()
    {
        app.controller().flushAutosave();
        return AutosavePath();
    }
};

// Types text as key presses, one character each (QTest::keyClicks only knows Latin-1).
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Sets the clipboard and waits until the editor has seen the change.
inline bool setClipboard(Application& app, const QString& text)
{
    if (text.isEmpty())
        QApplication::clipboard()->clear();
    else
        QApplication::clipboard()->setText(text);
    return QTest::qWaitFor([&] { return app.controller().clipboardText() == text; }, 2000);
}
