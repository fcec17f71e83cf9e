// Where the program keeps its data and temporary files.
#pragma once

#include <QString>

// The program folder: $VELOTRA_HOME when set; else <prefix>/share/velotra for a
// program installed as <prefix>/bin/velotra; else the executable's folder.
// data/, temp/ and help/ inside it are created when missing.
QString ProgramFolder();
// The same choice for a program in executableFolder, without creating
// anything (for velotra-convert, which only reads there).
QString ProgramFolderOf(const QString& executableFolder);
// ProgramFolder()/data/fileName and ProgramFolder()/temp/fileName; when those
// folders cannot be written, $XDG_DATA_HOME/velotra/data and .../temp
// (~/.local/share/velotra when XDG_DATA_HOME is not set).
QString DataPath(const QString& fileName);
QString TempPath(const QString& fileName);
