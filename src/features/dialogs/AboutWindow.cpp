/*
 * Builds the About dialog: a fixed-size black tool window with a clickable picture square that
 * emits siteClicked, a large version label, and an e-mail link laid over a run of blank text. The
 * dialog watches the blank text and the link through its own event filter. Entering or moving over
 * the blank text underlines the link, and moving over the link removes the underline. A left
 * release on the link opens the mail address through the shell, and a double-click on the text
 * closes the dialog. Left releases and double-clicks anywhere else on the dialog also close it.
 */
#include "features/dialogs/AboutWindow.h"

#include "core/text/Product.h"
#include "ui/platform/Platform.h"
#include "ui/platform/Twips.h"
#include "ui/widgets/LabelButton.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The dialog's fixed size in twips; px() turns these into pixels in the constructor.
constexpr int kWidthTwips = 6000;
constexpr int kHeightTwips = 1875;

} // namespace

QString AboutWindow::mailLink()
{
    return QStringLiteral("mailto:") + QLatin1String(kMakerEmail) + QStringLiteral("?subject=Velotra");
}

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral(" About"));
    setFixedSize(px(kWidthTwips), px(kHeightTwips));
    setAutoFillBackground(false);

    // The picture area is a square as wide as the dialog is high, so both labels start 12 pixels
    // to its right.
    const int pictureWidth = height();
    QPalette white = palette();
    white.setColor(QPalette::WindowText, Qt::white);

    m_site = new LabelButton(QStringLiteral("Label9"), QLatin1String(kMakerSite), QIcon(), this);
    // The site button covers the whole picture square, the same square in which paintEvent draws
    // the icon.
    m_site->setGeometry(0, 0, pictureWidth, height());
    m_site->setCursor(Qt::PointingHandCursor);
    connect(m_site, &LabelButton::clicked, this, &AboutWindow::siteClicked);

    m_version = new QLabel(QLatin1String(kVersionText), this);
    m_version->setObjectName(QStringLiteral("Label3"));
    m_version->setPalette(white);
    QFont big = m_version->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_version->setFont(big);
    m_version->setGeometry(pictureWidth + 12, 16, width() - pictureWidth - 24, 30);

    // Room for the e-mail link, which sits over the spaces.
    m_text = new QLabel(QString(34, u' ') + u'.', this);
    m_text->setObjectName(QStringLiteral("Label1"));
    m_text->setPalette(white);
    m_text->setGeometry(pictureWidth + 12, 64, width() - pictureWidth - 24, 24);
    m_text->setMouseTracking(true);
    m_text->installEventFilter(this);

    m_mail = new QLabel(QLatin1String(kMakerEmail), this);
    m_mail->setObjectName(QStringLiteral("Label4"));
    m_mail->setToolTip(QStringLiteral("Send Email"));
    m_mail->setAccessibleName(QStringLiteral("Send Email"));
    QPalette link = white;
    link.setColor(QPalette::WindowText, QColor(0x80, 0xc0, 0xff));
    m_mail->setPalette(link);
    m_mail->setCursor(Qt::PointingHandCursor);
    m_mail->adjustSize();
    // Placed at the blank label's top-left corner, so the link covers its leading spaces.
    m_mail->move(m_text->geometry().topLeft());
    m_mail->setMouseTracking(true);
    m_mail->installEventFilter(this);
    // The link starts out underlined, and the event filter changes this as the mouse moves between
    // the two labels.
    setMailUnderlined(true);
}

void AboutWindow::setMailUnderlined(bool underlined)
{
    QFont f = m_mail->font();
    f.setUnderline(underlined);
    m_mail->setFont(f);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            setMailUnderlined(true);
        else if (event->type() == QEvent::MouseButtonDblClick) {
            // Returning true stops the double-click from also reaching the label.
            close();
            return true;
        }
    } else if (watched == m_mail) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            setMailUnderlined(false);
        else if (event->type() == QEvent::MouseButtonRelease
                 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Opens a mailto address with a fixed subject line, as built by mailLink.
            OpenWithShell(mailLink());
            return true;
        }
    }
    // Every other event and watched object goes to QDialog's default handling.
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Right and middle releases leave the dialog open.
    if (event->button() == Qt::LeftButton)
        close();
}

void AboutWindow::mouseDoubleClickEvent(QMouseEvent*) { close(); }

void AboutWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The icon is inset 12 pixels on every side of the picture square; at a height of 125 it is
    // 101 pixels square, drawn from (12,12).
    const int side = height() - 24;
    QIcon(QStringLiteral(":/icons/velotra.svg")).paint(&painter, QRect(12, 12, side, side));
}
