#pragma once

class Form20;

// Connects the commands of every subsystem to the main window's menu items.
void installAllCommands(Form20& form);
