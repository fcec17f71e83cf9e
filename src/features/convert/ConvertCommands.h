#pragma once

class Form20;

void installConvertCommands(Form20& form);
