#pragma once

#include <QStringList>

class QApplication;

// The file the command line names: the arguments as one string, quotes
// removed, trimmed, made absolute against the working folder; "" when none.
QString CommandLineFile(const QStringList& arguments);

// The whole start of the program after QApplication exists; returns the exit code.
int RunVelotra(QApplication& app);

// Fonts and icon theme the windows expect.
void SetUpLookAndFeel();
