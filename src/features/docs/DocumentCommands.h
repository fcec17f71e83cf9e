// The document commands: New/Close, Open, Open recent file, Save, Save As (with
// the web-page export), Save selection, Insert text file, Clear Recent and a
// drop of text or files on the editor; and the private documents' commands.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class CommandRegistry;
class EditorContext;
struct TextFormat;

void registerDocumentCommands(CommandRegistry& commands, EditorContext& context);
// Save Private, Open Private and the re-save of an open private document by
// Save (PrivateCommands.cpp). The pass phrase is asked each time and kept only
// until the command that asked for it ends.
void registerPrivateCommands(CommandRegistry& commands, EditorContext& context);

// A file named on the command line at start-up: opened as Open opens a file,
// with the same messages when it cannot be.
void OpenCommandLineFile(EditorContext& context, const QString& path);

// New/Close: offers to save unsaved text; then, unless a file is about to be
// opened, empties the editor, forgets the file and deletes the autosave file.
// Returns false, touching nothing, when the user asked for the save and it did
// not happen (the write failed or Save As was cancelled), or cancelled the
// question: the text stays.
enum class CloseFor { Closing, Opening };
bool NewClose(EditorContext& context, CloseFor purpose = CloseFor::Closing);

// The common end of opening a document: the editor takes the file's text, the
// document is that file, saved; addToRecent puts it first in the recent files.
void LoadDocument(EditorContext& context, const QString& path, bool addToRecent);
// The same with the text and format already read (ReadFileOrReport).
void LoadDocument(EditorContext& context, const QString& path, const QString& text, const TextFormat& format,
                  bool addToRecent);

// The one check of every command that opens, inserts or drops a file, and of a
// file named on the command line: reads it when it is a regular, readable file
// of at most kMaxFileBytes; otherwise tells the user why, naming the file, and
// returns false. A named pipe is never opened. The caller checks the length of
// the text (kMaxTextLength characters).
bool ReadFileOrReport(const QString& path, const QString& title, QString* text, TextFormat* format = nullptr);
// The same check, giving the file's bytes as they are (a private document).
bool ReadFileBytesOrReport(const QString& path, const QString& title, QByteArray* bytes);
// "Sorry, '<title>' is too large.": the text of a file is longer than the editor holds.
void SayFileTooLarge(const QString& path, const QString& title);

void OpenCommand(EditorContext& context);
void OpenRecentFileCommand(EditorContext& context, int index);  // index 1..8 of the list
// Both return true when the document is saved afterwards.
bool SaveCommand(EditorContext& context);
bool SaveAsCommand(EditorContext& context);
void SaveSelectionCommand(EditorContext& context);
void InsertTextFileCommand(EditorContext& context);
void ClearRecentCommand(EditorContext& context);

// A drop on the editor from outside it: the dropped text, or the dropped local
// files (then the text is ignored).
void DropOnEditor(EditorContext& context, const QString& text, const QStringList& files);

// Save of an open private document, supplied by the private documents'
// commands; returns true when the document was written. Without one, Save
// leaves a private document alone rather than write it in plain text.
void SetPrivateResave(std::function<bool(EditorContext&)> resave);
