// The look and the number box shared by the Repeat and Go to line dialogs: a
// caption label, a box of at most five digits with a small scroll bar beside
// it (its upper arrow adds one), the action button and Cancel. The box holds a
// number at all times; one below the smallest value is raised to it when the
// box is read, stepped or left, not while typing (typing 12 starts with a 1).
#pragma once

#include <QDialog>
#include <functional>

class LabelButton;
class QLabel;
class QLineEdit;
class QScrollBar;

struct NumberDialogLook {
    QString objectName;   // "Form7", "Form10"
    QString caption;      // the window's caption
    QString prompt;       // the label above the box
    QString actionTip;    // the action button's tooltip
    QString boxTip;       // the box's tooltip ("" for none)
    int smallest = 1;     // the box never shows less
    int largest = 1;      // the scroll bar's upper limit
};

class NumberDialog : public QDialog {
    Q_OBJECT
public:
    NumberDialog(const NumberDialogLook& look, QWidget* parent);

    QLineEdit* numberBox() const { return m_box; }
    QScrollBar* scrollBar() const { return m_scroll; }
    int scrollValue() const;  // the number the scroll bar stands at
    LabelButton* actionButton() const { return m_action; }
    LabelButton* cancelButton() const { return m_cancel; }

    // The box's text when the action button ran; "" when the dialog was cancelled.
    QString chosen() const { return m_chosen; }
    // The upper limit of the scroll bar (Go to line: the number of lines, at each activation).
    void setLargest(int largest);
    int largest() const;
    // Runs at each activation of the dialog.
    void setOnActivate(std::function<void()> onActivate) { m_onActivate = std::move(onActivate); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void boxChanged();
    void settle();  // the box's number, at least the smallest value
    void step(int by);
    void act();

    int m_smallest;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_box = nullptr;
    QScrollBar* m_scroll = nullptr;
    LabelButton* m_action = nullptr;
    LabelButton* m_cancel = nullptr;
    QString m_chosen;
    std::function<void()> m_onActivate;
};

// The Repeat dialog, modal over parent, through the prompter (which tests
// script): the count typed, "" when cancelled.
QString AskRepeatCount(QWidget* parent);
// The Go to line dialog for a text of `lines` lines: the line number typed, "" when cancelled.
QString AskLineNumber(QWidget* parent, const std::function<int()>& lines);

NumberDialogLook RepeatLook();
NumberDialogLook GoToLineLook(int lines);
