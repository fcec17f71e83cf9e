/*
 * A modal dialog that asks for one number through a QLineEdit and a vertical QScrollBar kept in
 * step both ways. The bar runs over negated values, so its upper arrow raises the number.
 * boxChanged cleans what is typed and moves the bar. The bar's valueChanged writes the box, and
 * settle lifts values below the smallest when the box is left, stepped or acted on. ask wraps the
 * dialog in a DialogInputRequest, whose run closure builds, centres and runs the dialog and
 * returns chosen().
 */
#include "features/dialogs/NumberDialog.h"

#include "core/tools/RepeatText.h"
#include "ui/platform/Platform.h"
#include "ui/widgets/LabelButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace {

// Also the QLineEdit's maximum length, so at most five digits can be typed.
constexpr int kMaxDigits = 5;
constexpr int kLargestRepeat = 31999;

} // namespace

NumberDialogLook RepeatLook()
{
    return {QStringLiteral("Form7"), QStringLiteral(" Repeat"), QStringLiteral("Repeat Number :"),
            QStringLiteral("Repeat"), QStringLiteral("Type here"), 2, kLargestRepeat};
}

// std::max keeps the upper limit at least 1. For a text with no lines the range is 1 to 1.
NumberDialogLook GoToLineLook(int lines)
{
    return {QStringLiteral("Form10"), QStringLiteral(" Go to line"), QStringLiteral("Line Number :"),
            QStringLiteral("Go to"), QString(), 1, std::max(1, lines)};
}

NumberDialog::NumberDialog(const NumberDialogLook& look, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_smallest(look.smallest)
{
    setObjectName(look.objectName);
    setWindowTitle(look.caption);
    setModal(true);
    setFixedSize(268, 110);  // 4020 by 1650 twips

    m_prompt = new QLabel(look.prompt, this);
    m_prompt->setObjectName(QStringLiteral("Label2"));

    // The box opens holding the smallest value.
    m_box = new QLineEdit(QString::number(look.smallest), this);
    m_box->setObjectName(QStringLiteral("Text1"));
    m_box->setMaxLength(kMaxDigits);
    m_box->setToolTip(look.boxTip);
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPointSize(9);
    font.setBold(true);
    m_box->setFont(font);
    m_box->setStyleSheet(QStringLiteral("QLineEdit { color: red; background: white; }"));
    m_prompt->setBuddy(m_box);

    // The bar runs over the negated numbers: its upper arrow, which lowers a
    // scroll bar's value, adds one to the number.
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    // With smallest 2 and largest 31999 the range is -31999 to -2, starting at -2. The upper arrow
    // lowers the value to -3, which shows as 3. std::max keeps the minimum no higher than the
    // maximum when largest is below smallest.
    m_scroll->setRange(-std::max(look.smallest, look.largest), -look.smallest);
    m_scroll->setValue(-look.smallest);
    m_scroll->setFixedHeight(m_box->sizeHint().height());

    m_action = new LabelButton(QStringLiteral("Label1"), look.actionTip,
                               ThemeIcon(QStringLiteral("dialog-ok"), QStringLiteral("\u2713"), Qt::darkGreen), this);
    m_cancel = new LabelButton(QStringLiteral("Label5"), QStringLiteral("Cancel"),
                               ThemeIcon(QStringLiteral("dialog-cancel"), QStringLiteral("\u2717"), Qt::darkRed),
                               this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_prompt, 0, 0, 1, 2);
    layout->addWidget(m_box, 1, 0);
    layout->addWidget(m_scroll, 1, 1);
    layout->addWidget(m_action, 0, 2);
    layout->addWidget(m_cancel, 1, 2);
    layout->setColumnStretch(0, 1);

    connect(m_box, &QLineEdit::textChanged, this, &NumberDialog::boxChanged);
    // The text written here triggers boxChanged. There the number equals scrollValue(), so the bar
    // is not set again.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { m_box->setText(QString::number(scrollValue())); });
    connect(m_action, &QAbstractButton::clicked, this, &NumberDialog::act);
    connect(m_cancel, &QAbstractButton::clicked, this, &NumberDialog::reject);
    // The filter handles Enter, Up, Down and focus leaving the box.
    m_box->installEventFilter(this);
    m_box->setFocus();
}

// Only the minimum changes, which is the upper number. When the bar stands beyond the new limit,
// QScrollBar clamps it and the box follows. For example, with the bar at 50, setLargest(20) moves
// it to -20 and the box to 20.
void NumberDialog::setLargest(int largest) { m_scroll->setMinimum(-std::max(m_smallest, largest)); }

int NumberDialog::largest() const { return -m_scroll->minimum(); }

int NumberDialog::scrollValue() const { return -m_scroll->value(); }

// When TypedNumberText changes the text, setText re-enters this slot with text that needs no
// change.
void NumberDialog::boxChanged()
{
    const QString text = m_box->text();
    const QString number = TypedNumberText(text);
    if (number != text) {
        m_box->setText(number);  // comes back here once, with nothing left to change
        return;
    }
    // The scroll bar follows a number in its range, so that Up and Down go on from what was typed.
    const long long value = LeadingNumber(number);
    // Only a non-empty number inside the bar's range that differs from the bar moves the bar. With
    // smallest 1, a typed 0 gives -0, which lies above the maximum -1, so the bar stays. Blocking
    // the bar's signals keeps its valueChanged from rewriting the box while the user is still
    // typing.
    if (!number.isEmpty() && -value >= m_scroll->minimum() && -value <= m_scroll->maximum() && value != scrollValue()) {
        const QSignalBlocker block(m_scroll);
        m_scroll->setValue(int(-value));
    }
}

// Writes the box only when NumberBoxText changes it, so an already valid number sends no
// textChanged.
void NumberDialog::settle()
{
    const QString number = NumberBoxText(m_box->text(), m_smallest);
    if (number != m_box->text())
        m_box->setText(number);
}

// Settling first makes the step start from a valid number. Subtracting `by` raises the number:
// with the bar at -5, Up (by 1) gives -6 and the box shows 6. At either end of the range
// QScrollBar clamps, so the number stays put.
void NumberDialog::step(int by)
{
    settle();
    m_scroll->setValue(m_scroll->value() - by);
}

// m_chosen is set only here, so a cancelled dialog returns "".
void NumberDialog::act()
{
    settle();
    m_chosen = m_box->text();
    accept();
}

bool NumberDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Focus leaving the box settles it, and the event still goes on to the base filter.
    if (watched == m_box && event->type() == QEvent::FocusOut)
        settle();
    // Return, Enter, Up and Down are consumed so the box never sees them. Other keys are passed
    // on.
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            act();
            return true;
        case Qt::Key_Up:
            step(1);
            return true;
        case Qt::Key_Down:
            step(-1);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool NumberDialog::event(QEvent* e)
{
    // The hook runs on every activation, not only the first, and the box gets focus back each
    // time.
    if (e->type() == QEvent::WindowActivate) {
        if (m_onActivate)
            m_onActivate();
        m_box->setFocus();
    }
    return QDialog::event(e);
}

void NumberDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0xF4, 0xEC, 0xD8));
    gradient.setColorAt(1, QColor(0xD9, 0xC3, 0x9A));
    painter.fillRect(rect(), gradient);
}

namespace {

// The prompter decides whether request.run is called. run captures look, parent and prepare by
// value, so it stays valid after ask's arguments are gone. The dialog lives on the stack inside
// run and is centred on the parent's frame when there is a parent.
QString ask(const NumberDialogLook& look, QWidget* parent, const std::function<void(NumberDialog&)>& prepare)
{
    DialogInputRequest request;
    request.title = look.caption;
    request.prompt = look.prompt;
    request.run = [look, parent, prepare] {
        NumberDialog dialog(look, parent);
        if (prepare)
            prepare(dialog);
        if (parent) {
            const QRect owner = parent->frameGeometry();
            dialog.move(owner.center() - dialog.rect().center());
        }
        dialog.exec();
        return dialog.chosen();
    };
    return prompter().dialogInput(request);
}

} // namespace

// Repeat needs no preparation, so no hook is set.
QString AskRepeatCount(QWidget* parent) { return ask(RepeatLook(), parent, {}); }

// lines() is called once for the first limit and again on each activation. The hook captures the
// dialog by reference, which holds because activations only arrive during exec while the dialog
// exists.
QString AskLineNumber(QWidget* parent, const std::function<int()>& lines)
{
    return ask(GoToLineLook(lines()), parent, [lines](NumberDialog& dialog) {
        dialog.setOnActivate([&dialog, lines] { dialog.setLargest(lines()); });
    });
}
