// The on-screen keyboard: the standard Arabic layout drawn key by key, typing
// into the editor at its caret as Arabic, Velotra or Qalam.
#pragma once

#include <QPoint>
#include <QWidget>

#include <span>

class EditorContext;
class QAbstractButton;
class QLineEdit;
class QRadioButton;

struct KeyboardKey {
    enum class Kind { Character, Backspace, Shift };
    const char* name;           // object name; the accessibility tree and the tests find the key by it
    Kind kind;
    const char16_t* unshifted;  // what the key writes
    const char16_t* shifted;    // what it writes after Shift; nullptr: the unshifted string
    const char* toolTip;
    int row;                    // 1 (digits) to 5 (space)
    double left;                // in key widths from the left edge of the key area
    double width;
};

// Row by row, left to right.
std::span<const KeyboardKey> KeyboardKeys();

class KeyboardWindow : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Standard, Velotra, Qalam };

    // A tool window of the main window, deleted when closed.
    explicit KeyboardWindow(EditorContext& context);

    // Its top-left corner 10 pixels right of and 280 below the main window's.
    static QPoint placeFor(const QWidget* mainWindow);

    Mode mode() const;
    bool isShifted() const { return m_shifted; }
    QLineEdit* typingBox() const { return m_typingBox; }
    // Shows the window where it belongs, ready for typing.
    void open();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildKeys();
    void buildStrip();
    void keyClicked(const KeyboardKey& key);
    void shiftClicked();
    // Writes a key's string (converted for the mode) over the editor's
    // selection; an empty one deletes the selection. Ends the Shift state.
    void send(const QString& pending);
    void setShifted(bool shifted);
    void backspace();
    void deleteAfterCaret();
    // The typing box's keys that come before their character.
    bool typingBoxKey(QKeyEvent* e);
    // A key pressed on a mode button or on the window itself.
    bool keyCapKey(QKeyEvent* e);
    void typed(const QString& text);
    bool inKeyArea(const QPoint& pos) const;

    EditorContext& m_context;
    QLineEdit* m_typingBox = nullptr;
    QRadioButton* m_standard = nullptr;
    QRadioButton* m_velotra = nullptr;
    QRadioButton* m_qalam = nullptr;
    QList<QAbstractButton*> m_shiftKeys;
    bool m_shifted = false;
    QPoint m_dragFrom;
    bool m_dragging = false;
};
