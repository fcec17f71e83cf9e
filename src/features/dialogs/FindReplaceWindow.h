// The Find and Replace window: modeless, owned by the main window, so the user
// can go on typing while it is open. The searching itself is FindInText
// (core/tools/FindText); this window wires its boxes, check boxes and buttons
// to the editor.
#pragma once

#include "core/tools/FindText.h"

#include <QDialog>

class EditorBox;
class EditorContext;
class LabelButton;
class QCheckBox;

class FindReplaceWindow : public QDialog {
    Q_OBJECT
public:
    explicit FindReplaceWindow(EditorContext& context);

    // The editor's selected text, all of it selected so that typing replaces it.
    void takeSelection();

    EditorBox* findWhatBox() const { return m_findWhat; }
    EditorBox* replaceWithBox() const { return m_replaceWith; }
    QCheckBox* matchCaseBox() const { return m_matchCase; }
    QCheckBox* findPreviousBox() const { return m_findPrevious; }
    QCheckBox* inSelectionBox() const { return m_inSelection; }
    LabelButton* findButton() const { return m_find; }
    LabelButton* replaceButton() const { return m_replace; }
    LabelButton* replaceAllButton() const { return m_replaceAll; }
    LabelButton* cancelButton() const { return m_cancel; }

    // The buttons' actions.
    void find();
    void replace();
    void replaceAll();
    void reject() override;  // Cancel, Esc, the window manager's close: the window goes with its state

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool findString(const QString& what);  // selects the next hit in the editor, or tells there is none

    EditorContext& m_context;
    EditorBox* m_findWhat = nullptr;
    EditorBox* m_replaceWith = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_findPrevious = nullptr;
    QCheckBox* m_inSelection = nullptr;
    LabelButton* m_find = nullptr;
    LabelButton* m_replace = nullptr;
    LabelButton* m_replaceAll = nullptr;
    LabelButton* m_cancel = nullptr;
    SearchPoint m_point;
    bool m_hitBefore = false;  // the Find button has found something since the window opened
};
