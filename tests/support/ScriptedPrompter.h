// A Prompter for tests: records every question and answers from a queue.
// A question with no answer queued fails the test loudly (QFAIL-like message
// through qCritical and a recorded flag that Fixture checks).
#pragma once

#include "ui/platform/Platform.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPrinter>
#include <QQueue>
#include <QVariant>

class ScriptedPrompter : public Prompter {
public:
    struct Asked {
        QString kind;  // "message", "open", "save", "font", "color", "input", "dialog", "print"
        PromptRequest message;
        FileDialogRequest file;
        QString prompt;
    };

    ScriptedPrompter() { SetPrompter(this); }
    ~ScriptedPrompter() override { SetPrompter(nullptr); }

    // Answers, taken in order by the next questions of any kind.
    void answer(QMessageBox::StandardButton button) { m_answers.enqueue(int(button)); }
    // Esc or the window's close box: the real prompter reports Cancel for those,
    // whatever the buttons of the box (a Yes/No question included).
    void answerEscape() { m_answers.enqueue(int(QMessageBox::Cancel)); }
    void answerFile(const QString& path) { m_answers.enqueue(path); }  // "" = Cancel
    // A file chosen with the dialog's filter number filterIndex (1-based) selected.
    void answerFile(const QString& path, int filterIndex) { m_answers.enqueue(QVariantList{path, filterIndex}); }
    void answerFont(const QFont& font) { m_answers.enqueue(font); }
    void answerColor(const QColor& color) { m_answers.enqueue(color); }
    void answerText(const QString& text) { m_answers.enqueue(text); }
    void answerCancel() { m_answers.enqueue(QVariant()); }  // font, colour, text or print dialog cancelled
    // The print dialog's OK, with the job going to a PDF file instead of a printer.
    void answerPrintToPdf(const QString& pdfPath) { m_answers.enqueue(QVariantMap{{QStringLiteral("pdf"), pdfPath}}); }

    QList<Asked> asked;
    int beeps = 0;
    bool unexpected = false;  // a question came with no answer queued
    int pending() const { return int(m_answers.size()); }

    // The texts of the message boxes shown so far.
    QStringList messages() const
    {
        QStringList texts;
        for (const Asked& a : asked)
            if (a.kind == QLatin1String("message"))
                texts << a.message.text;
        return texts;
    }
    const PromptRequest& lastMessage() const
    {
        for (auto it = asked.crbegin(); it != asked.crend(); ++it)
            if (it->kind == QLatin1String("message"))
                return it->message;
        static const PromptRequest none;
        return none;
    }

    QMessageBox::StandardButton message(const PromptRequest& request) override
    {
        asked.append({QStringLiteral("message"), request, {}, {}});
        if (request.buttons == QMessageBox::Ok || request.buttons == QMessageBox::NoButton)
            return QMessageBox::Ok;  // a plain message needs no scripted answer
        const QVariant v = take(request.text);
        return v.isValid() ? QMessageBox::StandardButton(v.toInt()) : QMessageBox::Cancel;
    }
    QString openFileName(const FileDialogRequest& request) override
    {
        asked.append({QStringLiteral("open"), {}, request, {}});
        return takeFile(request);
    }
    QString saveFileName(const FileDialogRequest& request) override
    {
        asked.append({QStringLiteral("save"), {}, request, {}});
        return takeFile(request);
    }
    QFont lastInitialFont;  // the font the last font dialog opened on
    QFont chooseFont(const QFont& initial, bool* ok) override
    {
        asked.append({QStringLiteral("font"), {}, {}, {}});
        lastInitialFont = initial;
        const QVariant v = take(QStringLiteral("font dialog"));
        if (ok)
            *ok = v.isValid();
        return v.isValid() ? v.value<QFont>() : initial;
    }
    QColor chooseColor(const QColor& initial, bool* ok) override
    {
        asked.append({QStringLiteral("color"), {}, {}, {}});
        const QVariant v = take(QStringLiteral("colour dialog"));
        if (ok)
            *ok = v.isValid();
        return v.isValid() ? v.value<QColor>() : initial;
    }
    QString inputText(const QString& prompt, const QString& title, const QString&, bool* ok) override
    {
        asked.append({QStringLiteral("input"), {QString(), title}, {}, prompt});
        const QVariant v = take(prompt);
        if (ok)
            *ok = v.isValid();
        return v.toString();
    }
    // A dialog of the program's own: answerText gives the line typed, answerCancel "".
    QString dialogInput(const DialogInputRequest& request) override
    {
        asked.append({QStringLiteral("dialog"), {QString(), request.title}, {}, request.prompt});
        return take(request.title).toString();
    }
    bool choosePrinter(QPrinter& printer) override
    {
        asked.append({QStringLiteral("print"), {}, {}, {}});
        const QVariant v = take(QStringLiteral("print dialog"));
        if (!v.isValid())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(v.toMap().value(QStringLiteral("pdf")).toString());
        return true;
    }
    void beep() override { ++beeps; }

private:
    QString takeFile(const FileDialogRequest& request)
    {
        const QVariant v = take(request.title);
        int filter = request.filterIndex;
        QString path = v.toString();
        if (v.typeId() == QMetaType::QVariantList) {
            path = v.toList().value(0).toString();
            filter = v.toList().value(1).toInt();
        }
        if (request.chosenFilter)
            *request.chosenFilter = filter;
        return path;
    }

    QVariant take(const QString& what)
    {
        if (m_answers.isEmpty()) {
            unexpected = true;
            qCritical("ScriptedPrompter: unexpected question: %s", qPrintable(what));
            return QVariant();
        }
        return m_answers.dequeue();
    }

    QQueue<QVariant> m_answers;
};
