// A picture used as a button: the tool row and the window buttons of the main
// window. It looks pressed (a thin fixed border) while a mouse button is down.
#pragma once

#include <QAbstractButton>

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

signals:
    void rightPressed(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent*) override;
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

// Icons: the desktop theme's, or a drawn glyph where the theme has none.
QIcon ThemeIcon(const QString& name, const QString& fallbackGlyph = QString(), const QColor& color = Qt::white);
QIcon GlyphIcon(const QString& glyph, const QColor& color = Qt::white, bool bold = true);
