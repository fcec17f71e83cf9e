/*
 * An on-screen keyboard window that writes into the main editor. Its key caps are built from the
 * static kKeys table. Physical keys reach a hidden line edit whose edits go to typed, while the
 * event filter and keyPressEvent handle Escape, Delete, Backspace and key caps pressed elsewhere
 * in the window. Every insertion passes through send, which ends the Shift state, converts the
 * text by the checked mode (Standard, Velotra or Qalam) and replaces the editor's selection.
 * KeyButtons read the window's m_shifted flag by reference. The background drags the window, and
 * closing it deletes it.
 */
#include "features/convert/KeyboardWindow.h"

#include "core/convert/Qalam.h"
#include "core/convert/Velotra.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/PhysicalKeys.h"
#include "ui/platform/Twips.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QFontMetricsF>
#include <QRadioButton>

namespace {

using Kind = KeyboardKey::Kind;

// Harakat are written as the shifted strings; every non-ASCII character is an escape (see docs).
constexpr KeyboardKey kKeys[] = {
    {"Label2", Kind::Character, u"\u0630", u"\u0651", "z", 1, 0, 1},
    {"Label1", Kind::Character, u"1", nullptr, "1", 1, 1, 1},
    {"Label4", Kind::Character, u"2", nullptr, "2", 1, 2, 1},
    {"Label3", Kind::Character, u"3", nullptr, "3", 1, 3, 1},
    {"Label6", Kind::Character, u"4", nullptr, "4", 1, 4, 1},
    {"Label5", Kind::Character, u"5", nullptr, "5", 1, 5, 1},
    {"Label8", Kind::Character, u"6", nullptr, "6", 1, 6, 1},
    {"Label7", Kind::Character, u"7", nullptr, "7", 1, 7, 1},
    {"Label10", Kind::Character, u"8", nullptr, "8", 1, 8, 1},
    {"Label9", Kind::Character, u"9", nullptr, "9", 1, 9, 1},
    {"Label12", Kind::Character, u"0", nullptr, "0", 1, 10, 1},
    {"Label15", Kind::Backspace, u"", nullptr, "Backspace", 1, 11, 2.5},

    {"Label16", Kind::Character, u"\u0636", u"\u064E", "D", 2, 1.5, 1},
    {"Label19", Kind::Character, u"\u0635", u"\u064B", "S", 2, 2.5, 1},
    {"Label18", Kind::Character, u"\u062B", u"\u064F", "th", 2, 3.5, 1},
    {"Label21", Kind::Character, u"\u0642", u"\u064C", "8", 2, 4.5, 1},
    {"Label20", Kind::Character, u"\u0641", u"\u0644\u0625", "f", 2, 5.5, 1},
    {"Label23", Kind::Character, u"\u063A", u"\u0625", "3'", 2, 6.5, 1},
    {"Label22", Kind::Character, u"\u0639", u"\u2018", "3", 2, 7.5, 1},
    {"Label25", Kind::Character, u"\u0647", u"\u00F7", "h", 2, 8.5, 1},
    {"Label24", Kind::Character, u"\u062E", u"\u00D7", "7'", 2, 9.5, 1},
    {"Label27", Kind::Character, u"\u062D", u"\u061B", "7", 2, 10.5, 1},
    {"Label26", Kind::Character, u"\u062C", u"<", "g", 2, 11.5, 1},
    {"Label28", Kind::Character, u"\u062F", u">", "d", 2, 12.5, 1},

    {"Label29", Kind::Character, u"\u0634", u"\u0650", "Sh", 3, 1.75, 1},
    {"Label31", Kind::Character, u"\u0633", u"\u064D", "s", 3, 2.75, 1},
    {"Label30", Kind::Character, u"\u064A", u"]", "i", 3, 3.75, 1},
    {"Label33", Kind::Character, u"\u0628", u"[", "b", 3, 4.75, 1},
    {"Label32", Kind::Character, u"\u0644", u"\u0644\u0623", "l", 3, 5.75, 1},
    {"Label35", Kind::Character, u"\u0627", u"\u0623", "a", 3, 6.75, 1},
    {"Label34", Kind::Character, u"\u062A", u"\u0640", "t", 3, 7.75, 1},
    {"Label37", Kind::Character, u"\u0646", u"\u060C", "n", 3, 8.75, 1},
    {"Label36", Kind::Character, u"\u0645", nullptr, "m", 3, 9.75, 1},
    {"Label38", Kind::Character, u"\u0643", nullptr, "k", 3, 10.75, 1},
    {"Label39", Kind::Character, u"\u0637", nullptr, "6", 3, 11.75, 1},

    {"Label42", Kind::Shift, u"", nullptr, "Shift", 4, 0, 2.25},
    {"Label43", Kind::Character, u"\u0626", u"~", "a2", 4, 2.25, 1},
    {"Label45", Kind::Character, u"\u0621", u"\u0652", "2", 4, 3.25, 1},
    {"Label44", Kind::Character, u"\u0624", u"}", "o2", 4, 4.25, 1},
    {"Label47", Kind::Character, u"\u0631", u"{", "r", 4, 5.25, 1},
    {"Label46", Kind::Character, u"\u0644\u0627", u"\u0644\u0622", "la", 4, 6.25, 1},
    {"Label49", Kind::Character, u"\u0649", u"\u0622", "e", 4, 7.25, 1},
    {"Label48", Kind::Character, u"\u0629", u"\u2019", "et", 4, 8.25, 1},
    {"Label51", Kind::Character, u"\u0648", u",", "w", 4, 9.25, 1},
    {"Label50", Kind::Character, u"\u0632", u".", "Z", 4, 10.25, 1},
    {"Label52", Kind::Character, u"\u0638", u"\u061F", "6'", 4, 11.25, 1},
    {"Label53", Kind::Shift, u"", nullptr, "Shift", 4, 12.25, 1.25},

    {"Label54", Kind::Character, u" ", nullptr, "Space", 5, 3.5, 6.5},
};

// The face, in pixels at 96 dpi (390 x 160, 5850 x 2400 twips).
constexpr int kWidth = px(5850);
constexpr int kHeight = px(2400);
constexpr int kUnit = 26;       // one key and the gap after it
constexpr int kRowPitch = 24;
constexpr int kKeyHeight = 22;
constexpr int kLeft = 6;
constexpr int kTop = 4;
constexpr int kStripTop = 126;  // the black strip of the mode buttons and the lock keys
// Spans the five key rows: 13.5 units of 26 is 351 pixels wide, and 5 rows of 24 are 120 high
// starting at (6, 4). It therefore ends at y 124, above the strip at 126.
const QRect kKeyArea(kLeft, kTop, int(13.5 * kUnit), 5 * kRowPitch);

const QColor kLetterColor(255, 255, 255);
const QColor kShiftedColor(255, 214, 64);
// The Shift face is ANDed with this colour, so white glyph pixels become it (255 AND 186 is 186)
// and darker cap pixels get darker.
const QColor kShiftHighlight(186, 151, 46);

// Fonts are sized in pixels to match the pixel geometry of the caps, and the families are tried in
// the listed order.
QFont faceFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Naskh Arabic"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A combining mark is drawn on a tatweel so that it shows on the key.
QString faceOf(const QString& text)
{
    // Only a lone non-spacing mark gets the carrier; a longer string or any other character is
    // drawn as given.
    if (text.size() == 1 && text.at(0).category() == QChar::Mark_NonSpacing)
        return QChar(0x0640) + text;
    return text;
}

// What a screen reader says: the character and the hint, "ش, Sh".
QString accessibleNameOf(const KeyboardKey& key)
{
    const QString hint = QString::fromLatin1(key.toolTip);
    const QString written = QString::fromUtf16(key.unshifted);
    // Backspace, Shift, the digit keys (where written equals the hint, so "1" stays "1") and the
    // space bar (hint "Space") are named by their hint alone.
    if (key.kind != Kind::Character || written == hint || written == QLatin1String(" "))
        return hint;
    return written + QStringLiteral(", ") + hint;
}

// Draws text with its inked bounds in a corner of the box: Arabic fonts have
// tall ascents, so aligning the line box would push the glyphs off the cap.
void drawInCorner(QPainter& p, const QRectF& box, const QString& text, const QFont& font, Qt::Alignment corner)
{
    // tightBoundingRect is measured from the baseline origin, so subtracting its edges from the
    // box edges gives the drawing point. With box left 10 and ink left 1, x is 9; with ink top -9,
    // the baseline sits 9 below the box top.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
    qreal x = box.left() - ink.left();
    if (corner & Qt::AlignRight)
        x = box.right() - ink.right();
    else if (corner & Qt::AlignHCenter)
        x = box.center().x() - ink.center().x();
    qreal y = box.top() - ink.top();
    if (corner & Qt::AlignBottom)
        y = box.bottom() - ink.bottom();
    else if (corner & Qt::AlignVCenter)
        y = box.center().y() - ink.center().y();
    p.setFont(font);
    p.drawText(QPointF(x, y), text);
}

void paintKeyCap(QPainter& p, const QRectF& r, bool down, bool hover, bool focus)
{
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    // Hover lightens each channel of a raised cap by 14. A pressed cap ignores hover and uses its
    // own darker pair.
    const int lift = hover ? 14 : 0;
    fill.setColorAt(0, down ? QColor(36, 38, 42) : QColor(70 + lift, 74 + lift, 80 + lift));
    fill.setColorAt(1, down ? QColor(48, 50, 55) : QColor(38 + lift, 40 + lift, 45 + lift));
    p.setPen(QPen(QColor(12, 13, 15), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 3.5, 3.5);
    if (!down) {
        p.setPen(QPen(QColor(255, 255, 255, 34), 1));
        p.drawLine(r.topLeft() + QPointF(3, 1), r.topRight() + QPointF(-3, 1));
    }
    if (focus) {
        p.setPen(QPen(QColor(110, 180, 255), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    }
}

// A key cap drawn from one kKeys entry. Because it holds the window's shifted flag by reference,
// each repaint shows the current Shift state; only Shift caps draw from it.
class KeyButton : public QAbstractButton {
public:
    KeyButton(const KeyboardKey& key, const bool& shifted, QWidget* parent)
        : QAbstractButton(parent)
        , m_key(key)
        , m_shifted(shifted)
    {
        setObjectName(QString::fromLatin1(key.name));
        setToolTip(QString::fromLatin1(key.toolTip));
        setAccessibleName(accessibleNameOf(key));
        if (key.shifted)
            setAccessibleDescription(QStringLiteral("Shift: ") + QString::fromUtf16(key.shifted));
        // Tab and Space reach every key; a click leaves the focus in the typing box.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The half-pixel inset puts the one-pixel outline on pixel centres.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool down = isDown();
        paintKeyCap(p, r, down, underMouse(), hasFocus());
        // The face drops half a pixel while the key is held down, so the glyphs move with the cap.
        const QRectF face = r.adjusted(2, 1, -2, -1).translated(down ? 0.5 : 0, down ? 0.5 : 0);
        switch (m_key.kind) {
        case Kind::Backspace:
            p.setPen(kLetterColor);
            p.setFont(faceFont(13, true));
            p.drawText(face.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(u"\u2190"));
            p.setFont(faceFont(8));
            p.drawText(face.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Backspace"));
            break;
        case Kind::Shift:
            p.setPen(kLetterColor);
            p.setFont(faceFont(12, true));
            p.drawText(face.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(u"\u21E7"));
            // Only the left Shift, 2.25 units wide, has room for the word; the right one, at 1.25,
            // shows its glyph alone.
            if (m_key.width > 2) {
                p.setFont(faceFont(8));
                p.drawText(face.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Shift"));
            }
            if (m_shifted) {
                // The pressed Shift: the face ANDed with the highlight colour.
                p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                p.fillRect(rect(), kShiftHighlight);
            }
            break;
        case Kind::Character: {
            const QString written = QString::fromUtf16(m_key.unshifted);
            if (written == QLatin1String(" "))
                break;
            const QRectF inner = face.adjusted(1, 2, -1, -2);
            if (written.size() == 1 && written.at(0).isDigit()) {
                // The digit keys show the Arabic-Indic shapes and send ASCII digits.
                p.setPen(kLetterColor);
                // 0x0660 plus the digit value picks the shape, so "7" gives 0x0667; the ASCII
                // digit is drawn small in the opposite corner.
                drawInCorner(p, inner.adjusted(3, 0, 0, 0), QString(QChar(0x0660 + written.at(0).digitValue())),
                             faceFont(12, true), Qt::AlignRight | Qt::AlignBottom);
                p.setPen(QColor(150, 156, 166));
                drawInCorner(p, inner, written, faceFont(7), Qt::AlignLeft | Qt::AlignTop);
                break;
            }
            p.setPen(kLetterColor);
            // A cap of more than one UTF-16 unit gets size 11 instead of 13, and a shifted string
            // of more than one unit gets 8 instead of 9.
            drawInCorner(p, inner, written, faceFont(written.size() > 1 ? 11 : 13, true),
                         Qt::AlignRight | Qt::AlignBottom);
            if (m_key.shifted) {
                const QString shifted = QString::fromUtf16(m_key.shifted);
                p.setPen(kShiftedColor);
                drawInCorner(p, inner, faceOf(shifted), faceFont(shifted.size() > 1 ? 8 : 9, true),
                             Qt::AlignLeft | Qt::AlignTop);
            }
            break;
        }
        }
    }

private:
    // The key is an entry of the static kKeys table and the flag is the parent window's m_shifted;
    // neither is copied.
    const KeyboardKey& m_key;
    const bool& m_shifted;
};

// The small buttons: the close button and the lock keys.
class FaceButton : public QAbstractButton {
public:
    // An empty glyph selects the close cross; any other glyph is drawn centred in bold.
    FaceButton(const QString& name, const QString& toolTip, const QString& glyph, QWidget* parent)
        : QAbstractButton(parent)
        , m_glyph(glyph)
    {
        setObjectName(name);
        setToolTip(toolTip);
        setAccessibleName(toolTip);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintKeyCap(p, r, isDown(), underMouse(), hasFocus());
        if (m_glyph.isEmpty()) {
            // the close cross
            p.setPen(QPen(underMouse() ? QColor(255, 120, 110) : kLetterColor, 1.8, Qt::SolidLine, Qt::RoundCap));
            // With a 30% inset on each side, the cross spans the middle 40% of the cap, about 8
            // pixels of a 21-pixel width.
            const QRectF c = r.adjusted(r.width() * 0.3, r.height() * 0.3, -r.width() * 0.3, -r.height() * 0.3);
            p.drawLine(c.topLeft(), c.bottomRight());
            p.drawLine(c.topRight(), c.bottomLeft());
            return;
        }
        p.setPen(kLetterColor);
        p.setFont(faceFont(10, true));
        p.drawText(r, Qt::AlignCenter, m_glyph);
    }

private:
    QString m_glyph;
};

} // namespace

std::span<const KeyboardKey> KeyboardKeys() { return kKeys; }

// A tool window owned by the main window. WA_DeleteOnClose makes every close delete it, which
// nulls the QPointer that the keyboard command keeps.
KeyboardWindow::KeyboardWindow(EditorContext& context)
    : QWidget(context.window(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral(" Velotra Keyboard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::OpenHandCursor);

    // Out of sight; it takes the physical keyboard. One key may type two
    // characters (lam-alef on an Arabic layout), so its length is not limited.
    m_typingBox = new QLineEdit(this);
    m_typingBox->setObjectName(QStringLiteral("Text1"));
    m_typingBox->setAccessibleName(QStringLiteral("Type here"));
    // Negative coordinates keep the box off the visible face while it can still hold the focus.
    // The filter sees its key presses before the line edit does.
    m_typingBox->setGeometry(-60, -60, 30, 20);
    m_typingBox->installEventFilter(this);
    // textEdited fires only for user edits, so the clear() in typed does not loop back here.
    connect(m_typingBox, &QLineEdit::textEdited, this, &KeyboardWindow::typed);

    buildStrip();
    buildKeys();
}

void KeyboardWindow::buildStrip()
{
    auto* modes = new QButtonGroup(this);
    // Each mode button is filtered, so a key pressed while it has the focus goes to keyCapKey. The
    // white palette makes the caption show on the black strip.
    const auto addMode = [&](const char* name, const QString& caption, const QString& toolTip, int x, int width) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(toolTip);
        button->setGeometry(x, kStripTop + 6, width, 22);
        QPalette palette = button->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::ButtonText, Qt::white);
        button->setPalette(palette);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        modes->addButton(button);
        return button;
    };
    m_standard = addMode("Option1", QStringLiteral("&Standard"), QStringLiteral("Standard Language"), 8, 84);
    m_velotra = addMode("Option2", QStringLiteral("Velo&tra"), QStringLiteral("Velotra Language"), 94, 74);
    m_qalam = addMode("Option3", QStringLiteral("&Qalam"), QStringLiteral("Qalam Language"), 170, 70);
    m_standard->setChecked(true);
    // Velotra and Qalam send the focus on to the typing box; Standard keeps it,
    // so that its keys (the key caps A-Z) can be typed.
    for (QRadioButton* button : {m_velotra, m_qalam})
        connect(button, &QAbstractButton::clicked, this, [this] { m_typingBox->setFocus(); });
}

void KeyboardWindow::buildKeys()
{
    // Each cap is placed from its entry. Label16 (left 1.5, row 2) lands at x 6 + 39 = 45, y 4 +
    // 24 = 28, and is 24 by 22 pixels; the 2 pixels taken off its width leave the gap.
    for (const KeyboardKey& key : kKeys) {
        auto* button = new KeyButton(key, m_shifted, this);
        const int x = kLeft + int(key.left * kUnit);
        const int y = kTop + (key.row - 1) * kRowPitch;
        button->setGeometry(x, y, int(key.width * kUnit) - 2, kKeyHeight);
        switch (key.kind) {
        case Kind::Character:
            // The lambda holds the entry by reference, which stays valid because kKeys is static.
            connect(button, &QAbstractButton::clicked, this, [this, &key] { keyClicked(key); });
            break;
        case Kind::Backspace:
            connect(button, &QAbstractButton::clicked, this, &KeyboardWindow::backspace);
            break;
        case Kind::Shift:
            // Both Shift caps are collected so that setShifted can repaint them together.
            m_shiftKeys << button;
            connect(button, &QAbstractButton::clicked, this, &KeyboardWindow::shiftClicked);
            break;
        }
    }

    auto* close = new FaceButton(QStringLiteral("closbtn"), QStringLiteral("Close (ESC)"), QString(), this);
    // Right-aligned with a 4-pixel margin: at 390 pixels wide, the close button spans x 364 to
    // 386.
    close->setGeometry(kWidth - 4 - 22, kTop, 22, 22);
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);

    // Drawn 1, A, S from left to right; the indexes are those of the first version.
    struct Lock {
        int index;
        const char* glyph;
        const char* toolTip;
        LockKey key;
    };
    const Lock locks[] = {{0, "1", "Num Lock (On/Off)", LockKey::NumLock},
                          {2, "A", "Caps Lock (On/Off)", LockKey::CapsLock},
                          {1, "S", "Scroll Lock (On/Off)", LockKey::ScrollLock}};
    // The three 19-pixel buttons step by 21 from x 323 (390 - 4 - 63), landing at 323, 344 and 365
    // and ending at 384.
    int x = kWidth - 4 - 3 * 21;
    for (const Lock& lock : locks) {
        auto* button = new FaceButton(QStringLiteral("numslock(%1)").arg(lock.index), QString::fromLatin1(lock.toolTip),
                                      QString::fromLatin1(lock.glyph), this);
        button->setGeometry(x, kStripTop + 8, 19, 19);
        const LockKey key = lock.key;
        // The LockKey is copied into the lambda because the locks array is local to this function.
        connect(button, &QAbstractButton::clicked, this, [key] { ToggleLockKey(key); });
        x += 21;
    }
}

// The offset is in twips: 150 and 4200 give 10 and 280 pixels at 96 dpi, measured from the main
// window's top-left corner.
QPoint KeyboardWindow::placeFor(const QWidget* mainWindow) { return mainWindow->pos() + QPoint(px(150), px(4200)); }

KeyboardWindow::Mode KeyboardWindow::mode() const
{
    if (m_velotra->isChecked())
        return Mode::Velotra;
    if (m_qalam->isChecked())
        return Mode::Qalam;
    return Mode::Standard;
}

void KeyboardWindow::open()
{
    // Every opening moves the window back under the main window, even when it is already shown. It
    // also puts the focus in the typing box so the physical keys arrive there.
    move(placeFor(parentWidget()));
    show();
    raise();
    activateWindow();
    m_typingBox->setFocus();
}

void KeyboardWindow::setShifted(bool shifted)
{
    // The early return saves repaints. Only the Shift caps are updated, since they are the only
    // ones drawn from the flag.
    if (m_shifted == shifted)
        return;
    m_shifted = shifted;
    for (QAbstractButton* key : m_shiftKeys)
        key->update();
}

void KeyboardWindow::keyClicked(const KeyboardKey& key)
{
    // The shifted string is used only when the key has one, so with Shift on a digit key still
    // sends its digit.
    send(QString::fromUtf16(m_shifted && key.shifted ? key.shifted : key.unshifted));
}

void KeyboardWindow::shiftClicked()
{
    if (!m_shifted)
        setShifted(true);
    else
        send(QString());  // a second Shift ends the state, and takes the selection with it
}

void KeyboardWindow::send(const QString& pending)
{
    // Shift ends first, even when the editor is locked and nothing is written.
    setShifted(false);
    EditorBox& editor = m_context.editor();
    if (m_context.isLocked() || editor.Locked())
        return;
    QString text = pending;
    // Only non-empty text is converted. The empty string of a second Shift passes straight on and
    // deletes a selection.
    if (!text.isEmpty() && mode() == Mode::Velotra)
        text = ArabicToVelotra(text);
    else if (!text.isEmpty() && mode() == Mode::Qalam)
        text = ArabicToQalam(text);
    // The fit test counts UTF-16 units after conversion. With MaxLength 10, 9 units of text and
    // nothing selected, a 2-unit key gives 9 - 0 + 2 = 11 and writes nothing.
    const int selected = editor.SelLength();
    if (text.isEmpty() && selected == 0)
        return;
    // A key that does not fit whole writes nothing, as a typed key does.
    if (editor.MaxLength() > 0 && editor.TextLength() - selected + text.size() > editor.MaxLength())
        return;
    editor.SetSelText(text);
    editor.ensureCursorVisible();
}

namespace {

// The length of the character that ends at (before) or starts at (after) a
// position of the CR LF text: a line break and a surrogate pair count as one.
int characterBefore(const QString& text, int position)
{
    // In "a\r\n" with the caret at 3, the whole CR LF (2 units) goes. A lone CR or LF, or any
    // other single unit, counts as 1.
    if (position >= 2 && text.at(position - 1) == u'\n' && text.at(position - 2) == u'\r')
        return 2;
    if (position >= 2 && text.at(position - 1).isLowSurrogate() && text.at(position - 2).isHighSurrogate())
        return 2;
    return 1;
}

int characterAfter(const QString& text, int position)
{
    // The bound check keeps position + 1 inside the text, so at the last unit the answer is 1.
    if (position + 1 < text.size() && text.at(position) == u'\r' && text.at(position + 1) == u'\n')
        return 2;
    if (position + 1 < text.size() && text.at(position).isHighSurrogate() && text.at(position + 1).isLowSurrogate())
        return 2;
    return 1;
}

void deleteRange(EditorBox& editor, int start, int length)
{
    // Selecting the range and writing an empty string removes it through the same editor call that
    // inserts text.
    editor.SetSelStart(start);
    editor.SetSelLength(length);
    editor.SetSelText(QString());
    editor.ensureCursorVisible();
}

} // namespace

void KeyboardWindow::backspace()
{
    EditorBox& editor = m_context.editor();
    if (m_context.isLocked() || editor.Locked())
        return;
    // A selection is removed whole and nothing more is taken. With the caret at 0 and nothing
    // selected, there is nothing before it to remove.
    if (editor.SelLength() > 0) {
        editor.SetSelText(QString());
        return;
    }
    const int caret = editor.SelStart();
    if (caret == 0)
        return;
    const QString text = editor.Text();
    const int length = characterBefore(text, caret);
    deleteRange(editor, caret - length, length);
}

// Delete from the keyboard window takes the character after the caret, even
// when text is selected (the selection is dropped, not deleted).
void KeyboardWindow::deleteAfterCaret()
{
    EditorBox& editor = m_context.editor();
    if (m_context.isLocked() || editor.Locked())
        return;
    const int caret = editor.SelStart();
    const QString text = editor.Text();
    if (caret >= text.size())
        return;
    deleteRange(editor, caret, characterAfter(text, caret));
}

bool KeyboardWindow::typingBoxKey(QKeyEvent* e)
{
    // These three keys are consumed here. The box is emptied after every edit, so its own
    // Backspace and Delete would change nothing in the editor.
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Delete:
        deleteAfterCaret();
        setShifted(false);
        return true;
    case Qt::Key_Backspace:
        backspace();
        setShifted(false);
        return true;
    default:
        break;
    }
    // A key that types no character (a modifier, a lock key, an arrow) ends
    // the Shift state and leaves the editor's selection alone.
    if (e->text().isEmpty() || !e->text().at(0).isPrint())
        setShifted(false);
    // Other keys go on to the line edit, whose textEdited signal carries the typed characters to
    // typed.
    return false;
}

void KeyboardWindow::typed(const QString& text)
{
    // The box is emptied first so that each edit delivers only the new input. A key that types two
    // characters arrives as one string and is sent whole.
    m_typingBox->clear();
    if (!text.isEmpty())
        send(text);
}

bool KeyboardWindow::keyCapKey(QKeyEvent* e)
{
    // Handles key presses outside the typing box: those on the window and its caps that reach
    // keyPressEvent, and those on the mode buttons through the filter.
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    // Focus moves and the mode buttons' own arrows stay as they are.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return false;
    default:
        break;
    }
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;  // the mode buttons' accelerators
    // KeyCapOf maps the event to the character of its cap; a null QChar means there is none.
    const QChar cap = KeyCapOf(*e);
    if (cap.isNull()) {
        // Modifiers, lock keys, function keys: no character, and the selection stays.
        setShifted(false);
        return false;
    }
    send(QString(cap));
    // After a key cap is sent, the focus moves to the typing box, so later keys take the line-edit
    // path.
    m_typingBox->setFocus();
    return true;
}

void KeyboardWindow::keyPressEvent(QKeyEvent* e)
{
    if (!keyCapKey(e))
        QWidget::keyPressEvent(e);
}

bool KeyboardWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (watched == m_typingBox)
        return typingBoxKey(key);
    return keyCapKey(key);
}

bool KeyboardWindow::inKeyArea(const QPoint& pos) const { return kKeyArea.contains(pos); }

// The background drags the window; between the keys a click does nothing.
void KeyboardWindow::mousePressEvent(QMouseEvent* e)
{
    // Presses on a cap go to its button, so this sees only the background and the gaps between
    // caps. Only the background starts a drag.
    if (inKeyArea(e->position().toPoint()))
        return;
    // The start is kept in global coordinates, so moving the window does not shift the reference
    // point.
    m_dragFrom = e->globalPosition().toPoint();
    m_dragging = true;
    setCursor(Qt::ClosedHandCursor);
}

void KeyboardWindow::mouseMoveEvent(QMouseEvent* e)
{
    // Any button sets the drag state, but the window moves only while the left button alone is
    // held.
    if (!m_dragging || e->buttons() != Qt::LeftButton)
        return;
    const QPoint now = e->globalPosition().toPoint();
    // Each move adds the global delta: going from (100, 100) to (105, 98) moves the window by (5,
    // -2).
    move(pos() + (now - m_dragFrom));
    m_dragFrom = now;
}

void KeyboardWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void KeyboardWindow::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click on the background closes the window, and so deletes it; in the key area it
    // does nothing here.
    if (!inKeyArea(e->position().toPoint()))
        close();
}

void KeyboardWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient fills the body above the mode strip, and the strip below is filled black,
    // parted by a faint line. The border is inset half a pixel.
    QLinearGradient body(0, 0, 0, kStripTop);
    body.setColorAt(0, QColor(44, 47, 53));
    body.setColorAt(1, QColor(26, 28, 32));
    p.fillRect(QRect(0, 0, width(), kStripTop), body);
    p.fillRect(QRect(0, kStripTop, width(), height() - kStripTop), Qt::black);
    p.setPen(QColor(255, 255, 255, 28));
    p.drawLine(0, kStripTop, width(), kStripTop);
    p.setPen(QColor(90, 96, 106));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
