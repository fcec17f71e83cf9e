/*
 * Draws and drives a small picture button. Hover, pressed and focus states are painted in layers
 * under the icon, and Enter clicks. The arrow keys move the focus around the enabled, visible
 * sibling buttons sorted into reading order, wrapping at the ends. A right press on a button with
 * a pop-up menu is reported through rightPressed instead of a click. The rest of the file makes
 * icons from the desktop theme or from drawn glyphs, and presents marked QLabels to assistive
 * technology as buttons through a factory installed on first use.
 */
#include "ui/widgets/LabelButton.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

LabelButton::LabelButton(const QString& name, const QString& toolTip, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setToolTip(toolTip);
    // The tooltip doubles as the accessible name, since the button shows no text.
    setAccessibleName(toolTip);
    setIcon(icon);
    setIconSize({18, 18});
    setCursor(Qt::PointingHandCursor);
    // With TabFocus the keyboard can reach the button, but a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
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
    // The half-pixel inset puts the one-pixel border on pixel centres, so antialiasing keeps it
    // sharp.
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
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x3d, 0x8b, 0xc9), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    const QSize s = iconSize();
    // The icon is centred and shifted one pixel right and down while pressed: a 22-pixel button
    // with an 18-pixel icon places it at 2, or at 3 when pressed.
    const QPoint topLeft((width() - s.width()) / 2 + (m_pressed ? 1 : 0), (height() - s.height()) / 2 + (m_pressed ? 1 : 0));
    icon().paint(&p, QRect(topLeft, s), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

QList<LabelButton*> LabelButton::siblingsInReadingOrder() const
{
    QList<LabelButton*> buttons;
    if (!parentWidget())
        return buttons;
    for (LabelButton* b : parentWidget()->findChildren<LabelButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(parentWidget()) && b->isEnabled())
            buttons << b;
    // a row is the buttons whose tops lie within half a button of each other
    std::sort(buttons.begin(), buttons.end(), [](const LabelButton* a, const LabelButton* b) {
        // Buttons whose tops lie within half the first one's height share a row and sort by x:
        // with height 22, tops 0 and 8 are one row, while tops 0 and 14 are two.
        if (qAbs(a->y() - b->y()) > a->height() / 2)
            return a->y() < b->y();
        return a->x() < b->x();
    });
    return buttons;
}

void LabelButton::keyPressEvent(QKeyEvent* e)
{
    // The keypad flag is ignored so that keypad Enter and the keypad arrows act like the main
    // keys.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            click();
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down: {
            const QList<LabelButton*> ring = siblingsInReadingOrder();
            const int here = int(ring.indexOf(this));
            // A hidden or disabled button is not in the ring and a lone one has nowhere to go, so
            // both cases fall through to the base handler.
            if (here < 0 || ring.size() < 2)
                break;
            const bool forward = e->key() == Qt::Key_Right || e->key() == Qt::Key_Down;
            // Adding the ring size keeps a step back from going negative: with four buttons and
            // here at 0, back gives (0 - 1 + 4) % 4 = 3.
            const int next = (here + (forward ? 1 : -1) + int(ring.size())) % int(ring.size());
            ring.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        default:
            break;
        }
    }
    QAbstractButton::keyPressEvent(e);  // Space presses and clicks
}

void LabelButton::mousePressEvent(QMouseEvent* e)
{
    // With a pop-up menu, the right button neither shows the pressed look nor reaches the base
    // class, so it never clicks.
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
        // Glyphs longer than two characters get a smaller font: at 22 pixels that is 9 pixels
        // instead of 14.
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

namespace {

class AccessibleClickLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickLabel(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // A set accessible name wins; otherwise the label's own text names the button.
            return name.isEmpty() ? static_cast<QLabel*>(widget())->text() : name;
        }
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != pressAction() || !widget()->isEnabled())
            return;
        // the click the label answers: the left button pressed and let go on it
        const QPointF centre = QRectF(widget()->rect()).center();
        // Both events go out synchronously through sendEvent, so the click has been handled by the
        // time doAction returns.
        const QPointF global = widget()->mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget(), &release);
    }
};

QAccessibleInterface* clickLabelFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    // Other objects get nullptr, which leaves them to the default interfaces.
    if (label && label->property("accessibleButton").toBool())
        return new AccessibleClickLabel(label);
    return nullptr;
}

} // namespace

void MakeAccessibleButton(QLabel* label)
{
    // The static's initialiser runs only once, so the factory is installed on the first call
    // alone.
    static const bool installed = [] {
        QAccessible::installFactory(clickLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    label->setProperty("accessibleButton", true);
    // An interface made earlier (a text set while assistive technology listens)
    // is dropped, so that the next query builds the button.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label); made && made->role() != QAccessible::Button)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
