// " Check Spelling": lists the words of the editor's selection (or whole text)
// that the dictionary lacks, suggests corrections and replaces them.
#pragma once

#include <QDialog>

class EditorContext;
class QLabel;
class QListWidget;
class QPushButton;
class WordDictionary;

class SpellDialog : public QDialog {
    Q_OBJECT
public:
    SpellDialog(EditorContext& context, const WordDictionary& dictionary, QWidget* parent);

    // Copies the text under check and lists its incorrect words. False when
    // it found none: "Spell checker is complete" was said and the dialog closed.
    bool start();

    QListWidget* incorrectWords() const { return m_wrong; }
    QListWidget* suggestions() const { return m_suggestions; }
    QString status() const;
    QString workingCopy() const { return m_working; }

public slots:
    void suggest(int pass = 1);
    void replace();
    void ignore();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void copyText();
    bool checkSpelling();

    EditorContext& m_context;
    const WordDictionary& m_dictionary;
    QString m_working;  // the text under check; every replacement is made here first
    QListWidget* m_wrong;
    QListWidget* m_suggestions;
    QLabel* m_status;
};
