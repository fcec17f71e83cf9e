#include "ui/widgets/LabelButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

LabelButton::LabelButton(const QString& name, const QString& toolTip, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setIcon(icon);
    setIconSize({18, 18});
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void LabelButton::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    update();
}

void PressLabelButton(LabelButton* label, bool pressed)
{
    if (label)
        label->setPressed(pressed);
}

void LabelButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_hover && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 36));
        p.drawRoundedRect(r, 4, 4);
    }
    if (m_pressed) {
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRect(r);
    }
    const QSize s = iconSize();
    const QPoint topLeft((width() - s.width()) / 2 + (m_pressed ? 1 : 0), (height() - s.height()) / 2 + (m_pressed ? 1 : 0));
    icon().paint(&p, QRect(topLeft, s), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void LabelButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton && m_popup) {
        emit rightPressed(e->globalPosition().toPoint());
        e->accept();
        return;
    }
    PressLabelButton(this, true);
    QAbstractButton::mousePressEvent(e);
}

void LabelButton::mouseReleaseEvent(QMouseEvent* e)
{
    PressLabelButton(this, false);
    QAbstractButton::mouseReleaseEvent(e);
}

void LabelButton::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void LabelButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

QIcon GlyphIcon(const QString& glyph, const QColor& color, bool bold)
{
    QIcon icon;
    for (int size : {16, 18, 22, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont f(QStringLiteral("Noto Sans"));
        f.setBold(bold);
        f.setPixelSize(glyph.size() > 2 ? size * 9 / 22 : size * 14 / 22);
        p.setFont(f);
        p.setPen(color);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon ThemeIcon(const QString& name, const QString& fallbackGlyph, const QColor& color)
{
    const QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull())
        return GlyphIcon(fallbackGlyph.isEmpty() ? name.left(1).toUpper() : fallbackGlyph, color);
    return icon;
}
