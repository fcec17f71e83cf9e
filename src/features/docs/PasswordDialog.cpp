/*
 * A masked box takes at most kMaxPassPhrase characters. confirm moves its text into m_passPhrase
 * and clears the box; takePassPhrase hands the caller a copy and wipes the member; Cancel and the
 * destructor also wipe. AskPassPhrase builds the dialog only inside the request's run callback and
 * passes the request to the prompter, which decides whether that callback runs.
 */
#include "features/docs/PasswordDialog.h"

#include "ui/platform/Platform.h"
#include "ui/widgets/LabelButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kMaxPassPhrase = 8;
const QString kCaption = QStringLiteral(" Password");
const QString kPrompt = QStringLiteral("Enter Password:");

// Overwrites the characters before the string lets its buffer go.
void wipe(QString& s)
{
    // fill() writes zeros over the characters before clear() gives up the buffer.
    s.fill(QChar(u'\0'));
    s.clear();
}

} // namespace

PasswordDialog::PasswordDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("passw"));
    setWindowTitle(kCaption);
    setModal(true);
    setFixedSize(267, 109);  // 4005 by 1635 twips

    m_prompt = new QLabel(kPrompt, this);
    m_prompt->setObjectName(QStringLiteral("Label2"));

    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("Text1"));
    // The box refuses a ninth character, so a longer phrase is cut while it is typed, not
    // afterwards.
    m_box->setMaxLength(kMaxPassPhrase);
    m_box->setEchoMode(QLineEdit::Password);
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setToolTip(QStringLiteral("Type Password"));
    m_box->setContextMenuPolicy(Qt::NoContextMenu);  // no copying the pass phrase out
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    m_box->setFont(font);
    // the bullet of the code page (149) hides each character; dark red text
    m_box->setStyleSheet(QStringLiteral("QLineEdit { color: #C00000; lineedit-password-character: 8226; }"));

    m_ok = new LabelButton(QStringLiteral("Label1"), QStringLiteral("Ok"),
                           ThemeIcon(QStringLiteral("dialog-ok"), QStringLiteral("\u2713"), Qt::darkGreen), this);
    m_cancel = new LabelButton(QStringLiteral("Label5"), QStringLiteral("Cancel"),
                               ThemeIcon(QStringLiteral("dialog-cancel"), QStringLiteral("\u2717"), Qt::darkRed),
                               this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_box);
    layout->addLayout(buttons);

    connect(m_ok, &QAbstractButton::clicked, this, &PasswordDialog::confirm);
    connect(m_cancel, &QAbstractButton::clicked, this, &PasswordDialog::reject);
    // Enter in the box confirms and goes no further
    connect(m_box, &QLineEdit::returnPressed, this, &PasswordDialog::confirm);
    // The focus starts in the box, so typing and Enter need no click.
    m_box->setFocus();
}

PasswordDialog::~PasswordDialog() { wipe(m_passPhrase); }

QString PasswordDialog::takePassPhrase()
{
    // The caller owns the returned copy; only the member is wiped. A second call returns "".
    QString taken = m_passPhrase;
    wipe(m_passPhrase);
    return taken;
}

void PasswordDialog::confirm()
{
    wipe(m_passPhrase);
    // An empty box confirms with "", which the caller cannot tell from Cancel.
    m_passPhrase = m_box->text();
    // Clearing the box keeps the typed text out of the widget once the dialog has been accepted.
    m_box->clear();
    accept();
}

void PasswordDialog::reject()
{
    wipe(m_passPhrase);
    m_box->clear();
    QDialog::reject();
}

void PasswordDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0xF4, 0xEC, 0xD8));
    gradient.setColorAt(1, QColor(0xD9, 0xC3, 0x9A));
    painter.fillRect(rect(), gradient);
}

QString AskPassPhrase(QWidget* parent)
{
    DialogInputRequest request;
    request.title = kCaption;
    request.prompt = kPrompt;
    request.run = [parent] {
        PasswordDialog dialog(parent);
        if (parent) {
            const QRect owner = parent->frameGeometry();
            // Centres the dialog on the parent's frame. Without a parent, Qt places it.
            dialog.move(owner.center() - dialog.rect().center());
        }
        dialog.exec();
        // After Cancel, reject() has already wiped the member, so this returns "".
        return dialog.takePassPhrase();
    };
    return prompter().dialogInput(request);
}
