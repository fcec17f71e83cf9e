// A picture used as a button: the tool row and the window buttons of the main
// window. It looks pressed (a thin fixed border) while a mouse button is down.
// Keyboard users reach it without the mouse: it takes the focus from the
// keyboard only (a click leaves the focus in the editor), shows a focus frame,
// runs on Space and Enter, and the arrows go to the neighbouring picture
// buttons in reading order.
#pragma once

#include <QAbstractButton>

class QLabel;

class LabelButton : public QAbstractButton {
    Q_OBJECT
public:
    LabelButton(const QString& name, const QString& toolTip, const QIcon& icon, QWidget* parent);

    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

    // Buttons with a submenu show it on the right button instead of the pressed look.
    void setPopupMenu(QMenu* menu) { m_popup = menu; }
    QMenu* popupMenu() const { return m_popup; }

    QSize sizeHint() const override { return {22, 22}; }

    // The picture buttons beside this one, in reading order: rows from the top,
    // each from the left.
    QList<LabelButton*> siblingsInReadingOrder() const;

signals:
    void rightPressed(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    bool m_pressed = false;
    bool m_hover = false;
    QMenu* m_popup = nullptr;
};

void PressLabelButton(LabelButton* label, bool pressed);

// A label whose click runs a command is presented to assistive technology as a
// button: its text as the name, and a press action that clicks it.
void MakeAccessibleButton(QLabel* label);

// Icons: the desktop theme's, or a drawn glyph where the theme has none.
QIcon ThemeIcon(const QString& name, const QString& fallbackGlyph = QString(), const QColor& color = Qt::white);
QIcon GlyphIcon(const QString& glyph, const QColor& color = Qt::white, bool bold = true);
