#pragma once

class QApplication;

// The whole start of the program after QApplication exists; returns the exit code.
int RunVelotra(QApplication& app);

// Fonts and icon theme the windows expect.
void SetUpLookAndFeel();
