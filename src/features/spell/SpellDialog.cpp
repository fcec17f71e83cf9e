#include "features/spell/SpellDialog.h"

#include "core/spell/SpellCheck.h"
#include "core/spell/WordDictionary.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

SpellDialog::SpellDialog(EditorContext& context, const WordDictionary& dictionary, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_dictionary(dictionary)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral(" Check Spelling"));

    auto* wrongCaption = new QLabel(QStringLiteral("Incorrect Words:"), this);
    wrongCaption->setToolTip(QStringLiteral("Incorrect Words"));
    QFont bold = wrongCaption->font();
    bold.setBold(true);
    wrongCaption->setFont(bold);
    m_wrong = new QListWidget(this);
    m_wrong->setObjectName(QStringLiteral("lstWrong"));
    m_wrong->setAccessibleName(QStringLiteral("Incorrect Words"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label6"));

    auto* suggestionsCaption = new QLabel(QStringLiteral("Suggestions:"), this);
    suggestionsCaption->setToolTip(QStringLiteral("Suggestions"));
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("List1"));
    m_suggestions->setAccessibleName(QStringLiteral("Suggestions"));

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(text);
        b->setAccessibleName(text);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* ignoreButton = button("Label1", QStringLiteral("Ignore"));
    QPushButton* suggestButton = button("Label3", QStringLiteral("Suggestions"));
    QPushButton* replaceButton = button("Label4", QStringLiteral("Replace"));
    QPushButton* cancelButton = button("Label5", QStringLiteral("Cancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(wrongCaption, 0, 0);
    grid->addWidget(suggestionsCaption, 0, 1);
    grid->addWidget(m_wrong, 1, 0);
    grid->addWidget(m_suggestions, 1, 1);
    grid->addWidget(m_status, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ignoreButton, suggestButton, replaceButton, cancelButton})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setFixedSize(360, 300);

    connect(m_wrong, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            suggest(1);
    });
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, &SpellDialog::replace);
    connect(ignoreButton, &QPushButton::clicked, this, &SpellDialog::ignore);
    connect(suggestButton, &QPushButton::clicked, this, [this] { suggest(1); });
    connect(replaceButton, &QPushButton::clicked, this, &SpellDialog::replace);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString SpellDialog::status() const { return m_status->text(); }

void SpellDialog::copyText()
{
    const EditorBox& editor = m_context.editor();
    m_working = editor.SelLength() != 0 ? editor.SelText() : editor.Text();
}

bool SpellDialog::start()
{
    copyText();
    if (m_working.isEmpty())
        return true;  // opens with empty lists
    return checkSpelling();
}

bool SpellDialog::checkSpelling()
{
    m_wrong->clear();
    m_suggestions->clear();
    const QStringList wrong = CheckSpelling(m_working, m_dictionary);
    if (wrong.isEmpty()) {
        MsgBox(QStringLiteral("Spell checker is complete"), QStringLiteral("Check Spelling"), QMessageBox::Information);
        close();
        return false;
    }
    m_wrong->addItems(wrong);
    m_wrong->setCurrentRow(0);  // runs the first pass for it
    if (m_suggestions->count() > 0)
        m_suggestions->setCurrentRow(0);
    return true;
}

void SpellDialog::suggest(int pass)
{
    if (m_wrong->count() == 0)
        return;
    if (m_wrong->currentRow() < 0) {
        const QSignalBlocker quiet(m_wrong);  // this pass runs for it
        m_wrong->setCurrentRow(0);
    }
    m_suggestions->clear();
    m_status->setText(SuggestionSearchingText(pass));
    Suggestions found;
    found.pass = pass;
    found.words = SuggestionPass(m_dictionary, m_wrong->currentItem()->text(), pass);
    if (found.words.isEmpty() && pass < kSuggestionPasses) {
        suggest(pass + 1);
        return;
    }
    m_suggestions->addItems(found.words);
    m_suggestions->setCurrentRow(-1);
    m_status->setText(SuggestionResultText(found));
}

void SpellDialog::replace()
{
    QListWidgetItem* wrong = m_wrong->currentItem();
    QListWidgetItem* suggestion = m_suggestions->currentItem();
    if (!wrong || !suggestion || !suggestion->isSelected()) {
        Beep();  // nothing chosen to replace with: the text stays as it is
        return;
    }
    m_working = ReplaceWholeWord(m_working, wrong->text(), suggestion->text());
    EditorBox& editor = m_context.editor();
    if (editor.SelLength() != 0) {
        // Select what was written, so the next replacement writes over the same range.
        const int start = editor.SelStart();
        editor.SetSelText(m_working);
        editor.SetSelStart(start);
        editor.SetSelLength(int(m_working.size()));
    } else {
        editor.SetText(m_working);
    }
    ignore();
}

void SpellDialog::ignore()
{
    const int row = m_wrong->currentRow();
    if (row >= 0) {
        const QSignalBlocker quiet(m_wrong);
        delete m_wrong->takeItem(row);
        m_wrong->setCurrentRow(-1);
    }
    if (m_wrong->count() == 0) {
        m_suggestions->clear();
        close();
        return;
    }
    m_wrong->setCurrentRow(0);  // runs the first pass for it
}

void SpellDialog::mouseDoubleClickEvent(QMouseEvent* e)
{
    QDialog::mouseDoubleClickEvent(e);
    copyText();
    checkSpelling();
}
