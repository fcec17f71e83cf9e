#pragma once

class Form20;

// The commands of the text tools (Edit, Insert and Tools menus).
void installToolsCommands(Form20& form);
