// The Extended Board: a large window that takes the main window's place while
// the user works on a long text. The text, its caret and its selection move
// into the board when it opens and back into the main editor when it closes,
// however it closes; every change of the board's text is autosaved.
#pragma once

#include <QPoint>
#include <QWidget>

class EditorBox;
class EditorContext;
class LabelButton;
class QLabel;

class ExtendedBoard : public QWidget {
    Q_OBJECT
public:
    // Takes the main editor's text, caret and selection; the caller shows it
    // and hides the main window.
    explicit ExtendedBoard(EditorContext& context);

    // The box in use: the unwrapped Text1, or the wrapped Text2 once word wrap is on.
    EditorBox* box() const;
    EditorBox* unwrappedBox() const { return m_unwrapped; }
    EditorBox* wrappedBox() const { return m_wrapped; }
    QLabel* titleLabel() const { return m_title; }
    LabelButton* button(const QString& objectName) const;

    void toggleWordWrap();
    void toggleTransparent();
    void toggleOnTop();
    // The state of the window and of its boxes: title, opacity, on top, the
    // word-wrap tip and the main editor's font (each time the board becomes active).
    void activated();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool boardKey(QKeyEvent* e);           // true when the key was one of the board's
    bool boxMouse(EditorBox* box, QEvent* event);
    void boxChanged(EditorBox* box);
    void returnText();                     // the text, caret and selection back to the main editor

    EditorContext& m_context;
    EditorBox* m_unwrapped = nullptr;
    EditorBox* m_wrapped = nullptr;
    QLabel* m_title = nullptr;
    QList<LabelButton*> m_buttons;
    QPoint m_pressOffset;
    bool m_returned = false;
};
