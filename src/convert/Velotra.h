#pragma once

#include <QString>

// Arabic script to the Velotra chat alphabet; characters outside the tables are copied.
QString ArabicToVelotra(const QString& text);
