#pragma once

class Form20;

void installDocumentCommands(Form20& form);

// New/Close: offers to save unsaved text; unless a file is being opened, empties
// the editor, forgets the file and deletes the autosave file.
void NewClose(Form20& form);
