// The properties of the document's file: where it is, its size, when it was
// last modified, the encoding it was read in, and its lines and characters.
#pragma once

#include "core/text/TextFiles.h"

#include <QDialog>

class QLabel;

class PropertiesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesWindow(QWidget* parent);

    // Reads the file now, as Open would read it.
    void showFile(const QString& path);

    // The values as shown, by row caption ("Location", "Size", ...), for tests
    // and the accessibility tree.
    QString value(const QString& caption) const;

private:
    QList<QPair<QString, QLabel*>> m_rows;
    QLabel* m_name;
    QLabel* m_location;
    QLabel* m_size;
    QLabel* m_modified;
    QLabel* m_encoding;
    QLabel* m_lines;
    QLabel* m_characters;
};
