// The pass-phrase dialog of the private documents: one masked box of at most
// eight characters, OK and Cancel. Nothing typed here is kept once the dialog
// has been read.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class LabelButton;

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent);
    ~PasswordDialog() override;

    // The pass phrase confirmed; "" after Cancel or an empty box. Reading it
    // empties the box.
    QString takePassPhrase();

    QLineEdit* passPhraseBox() const { return m_box; }
    LabelButton* okButton() const { return m_ok; }
    LabelButton* cancelButton() const { return m_cancel; }

    void reject() override;  // Cancel, Esc and the window manager's close

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void confirm();

    QLabel* m_prompt = nullptr;
    QLineEdit* m_box = nullptr;
    LabelButton* m_ok = nullptr;
    LabelButton* m_cancel = nullptr;
    QString m_passPhrase;
};

// Shows the dialog modally over parent (through the prompter, which tests
// script) and gives the pass phrase, "" when none was given.
QString AskPassPhrase(QWidget* parent);
