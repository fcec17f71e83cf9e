// Shared set-up for window tests: a temporary program folder and settings
// folder, test-mode standard paths, fresh process-wide flags and a scripted
// prompter. Create one per test function (or per case) before any window.
#pragma once

#include "ScriptedPrompter.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

struct GuiFixture {
    QTemporaryDir home;
    ScriptedPrompter prompter;

    GuiFixture()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("VELOTRA_HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        // QSettings reads the configuration folder once per process; point it here for every fixture
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + QStringLiteral("/config"));
    }
    ~GuiFixture()
    {
        if (prompter.unexpected)
            qWarning("GuiFixture: the scripted prompter met an unexpected question");
    }

    QString path(const QString& relative) const { return home.path() + u'/' + relative; }

    // Writes bytes as they are (no conversion) and returns the path.
    QString writeBytes(const QString& relative, const QByteArray& bytes) const
    {
        QFile f(path(relative));
        QDir().mkpath(QFileInfo(f.fileName()).absolutePath());
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path(relative)));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray readBytes(const QString& relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
