/*
 * Paints the lock cover: a dark vertical gradient and, centred 10 px below the middle, a padlock
 * made of a shackle, a rounded body and a keyhole.
 */
#include "ui/shell/LockCover.h"

#include <QLinearGradient>
#include <QPainter>

void LockCover::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(0x22, 0x2a, 0x36));
    bg.setColorAt(1, QColor(0x08, 0x0a, 0x0e));
    p.fillRect(rect(), bg);

    // a padlock in the middle
    const QPointF c(width() / 2.0, height() / 2.0 + 10);
    const QRectF body(c.x() - 34, c.y() - 10, 68, 52);
    QPen shackle(QColor(0x9a, 0xa6, 0xb5), 9, Qt::SolidLine, Qt::RoundCap);
    p.setPen(shackle);
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so this draws the upper half of a 44×60 ellipse. Its
    // ends at c.y−22 meet the legs, which reach c.y−8, 2 px into the body that starts at c.y−10.
    p.drawArc(QRectF(c.x() - 22, c.y() - 52, 44, 60), 0, 180 * 16);
    p.drawLine(QPointF(c.x() - 22, c.y() - 22), QPointF(c.x() - 22, c.y() - 8));
    p.drawLine(QPointF(c.x() + 22, c.y() - 22), QPointF(c.x() + 22, c.y() - 8));
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0, QColor(0x3d, 0x8b, 0xc9));
    metal.setColorAt(1, QColor(0x1f, 0x5f, 0x99));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawRoundedRect(body, 8, 8);
    p.setBrush(QColor(0x0b, 0x1a, 0x2a));
    p.drawEllipse(QPointF(c.x(), c.y() + 10), 6, 6);
    p.drawRect(QRectF(c.x() - 2.5, c.y() + 12, 5, 14));
}
