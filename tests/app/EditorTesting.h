// Helpers shared by the main-window tests: a window over a fresh fixture,
// typing of any characters and a clipboard set and seen by the window.
#pragma once

#include "support/GuiFixture.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/commands/CommandRegistry.h"
#include "core/document/Document.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QtTest>

struct Window {
    GuiFixture fx;
    Application app;
    // The autosave file, once the window's writes have reached it.
    QString autosave()
    {
        app.controller().flushAutosave();
        return fx.path(QStringLiteral("data/vltrsave.dat"));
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

// Sets the clipboard and waits until the window has seen the change.
inline bool setClipboard(Application& app, const QString& text)
{
    if (text.isEmpty())
        QApplication::clipboard()->clear();
    else
        QApplication::clipboard()->setText(text);
    return QTest::qWaitFor([&] { return app.controller().clipboardText() == text; }, 2000);
}
