/*
 * Locks and unlocks the main form. installLockCommands parks a padlock cover below the visible
 * area, wires the unlock mark and registers mnulock, which picks Lock or Unlock from the item's
 * caption. Lock hides the editor and the product box and brings the cover over them, keeping a few
 * controls usable; Unlock reverses it. IsLocked reads the editor's Locked flag.
 */
#include "ui/shell/Lock.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"
#include "ui/widgets/LabelButton.h"
#include "ui/platform/Platform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Where the cover waits while unlocked: just below the visible area.
constexpr int kCoverParkedTop = 300;

// Paints the cover: a dark vertical gradient with a padlock drawn 10 px below the centre.
class LockCover : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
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
};

QWidget* pictureOf(QWidget* indicator)
{
    // Follows the "picture" property of a mark label to its separate icon label, and yields null
    // when the widget has none.
    return qobject_cast<QWidget*>(indicator->property("picture").value<QObject*>());
}

void Lock(Form20& form)
{
    // The on-screen keyboard and the Favourites window would show or type text.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Matched by object name, so any top-level widget with either name is hidden.
        if (w->objectName() == QLatin1String("Form5") || w->objectName() == QLatin1String("Form4"))
            w->hide();
    }
    form.Image6->show();
    form.item(QStringLiteral("mnulock"))->setText(QStringLiteral("Un&lock"));
    form.Text1->hide();
    form.Text1->setEnabled(false);
    // IsLocked reads this flag, so this flag alone decides whether the program counts as locked.
    form.Text1->SetLocked(true);
    form.cboProducts->setEnabled(false);
    form.Picture1->hide();

    // The cover goes over everything but the title label, the unlock mark and Hide.
    form.Image1->move(0, 0);
    form.Image1->raise();
    // Order matters: the cover is raised first, then these over it, and each picture after its
    // label so that both stay on top. A name with no button gives null and is skipped.
    for (QWidget* w : {static_cast<QWidget*>(form.Label11), static_cast<QWidget*>(form.Image6),
                       static_cast<QWidget*>(form.button(QStringLiteral("Label10")))}) {
        if (!w)
            continue;
        w->raise();
        if (QWidget* picture = pictureOf(w))
            picture->raise();
    }
    form.MenuStatus();
}

void Unlock(Form20& form)
{
    form.item(QStringLiteral("mnulock"))->setText(QStringLiteral("&Lock"));
    form.Image6->hide();
    form.Text1->show();
    form.Text1->setEnabled(true);
    form.Text1->SetLocked(false);
    form.Text1->setFocus();
    // Parked back below the visible area and lowered, so it covers nothing.
    form.Image1->move(0, kCoverParkedTop);
    form.Image1->lower();
    form.cboProducts->setEnabled(true);
    form.MenuStatus();
}

} // namespace

bool IsLocked(const Form20& form) { return form.Text1->Locked(); }

void installLockCommands(Form20& form)
{
    QWidget* background = form.centralWidget();
    auto* cover = new LockCover(background);
    cover->setObjectName(QStringLiteral("Image1"));
    cover->setGeometry(0, kCoverParkedTop, background->width(), background->height());
    cover->lower();
    form.Image1 = cover;

    // The unlock mark: any button but the right one unlocks (while Lock is enabled).
    form.onIndicatorPress(form.Image6, [&form](Qt::MouseButton button) {
        // A right press only beeps; runIfEnabled lets the other buttons unlock only while mnulock
        // is enabled.
        if (button == Qt::RightButton)
            Beep();
        else
            form.runIfEnabled(QStringLiteral("mnulock"));
    });

    form.setCommand(QStringLiteral("mnulock"), [&form] {
        // The caption is the toggle's state: Lock sets Un&lock and Unlock sets &Lock, so any other
        // caption unlocks.
        if (form.item(QStringLiteral("mnulock"))->text() == QLatin1String("&Lock"))
            Lock(form);
        else
            Unlock(form);
    });
}
