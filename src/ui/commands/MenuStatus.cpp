// Which menu items are enabled, from the state of the editor; the pictures
// beside the menu items.
#include "ui/shell/Form20.h"

#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/widgets/LabelButton.h"
#include "core/settings/SettingsStore.h"
#include "core/text/allMod.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

// The conditions that disable items; an item ends enabled only when none of
// its conditions holds.
enum Rule : unsigned {
    // Each condition has its own bit, as in the command enable rules. There is no Locked bit here,
    // because MenuStatus handles locking on its own before these rules are read.
    FontsNotChanged = 1u << 0,
    OneLine = 1u << 1,
    FewerThanThreeBreaks = 1u << 2,
    EmptyText = 1u << 3,
    OddLength = 1u << 4,
    NoSelection = 1u << 5,
    Untitled = 1u << 6,
    NoClipboardText = 1u << 7,
    Saved = 1u << 8,
    ManagedElsewhere = 1u << 30,  // Undo, Redo (their own commands) and Clear Recent (the recent-files list)
    NeverDisabled = 1u << 31,     // Lock, Hide and the tray's Show/Hide
};

// names is one space-separated string of object names, which is split when the masks are built.
struct RuleItems {
    Rule rule;
    const char* names;
};

// A name listed under several rules collects all of their bits; mnuMiddle, for example, is under
// both EmptyText and OddLength. A name that matches no command action is never looked up, so it
// has no effect.
const RuleItems kRules[] = {
    {FontsNotChanged, "mnurstset"},
    {OneLine, "mnuml mnualf mnusortrev mnuline"},
    {FewerThanThreeBreaks, "mnurevline"},
    {EmptyText,
     "mnurevline mnurevwor mnurevlet mnusaveas mnusavtofile mnudellett mnuenar mnuaren mnudpl mnupstplus mnuright "
     "mnuleft mnucenter mnucolor mnudelnum mnucoppls mnushk mnuml mnfind mnuMiddle mnuline mnuselsen "
     "mnuselCurrentLine MNfont mnuprint mnustomail mnuaddtxtfl xportnotepad mnualf mnusortrev mnurepdel "
     "mnuremovespc mnuremovetab mnuwidening mnuexpand mnu negmnu mnuspoken mnsmstxt mnurepeat mnunumtorom mnurdal"},
    {OddLength, "mnuMiddle"},
    {NoSelection,
     "mnupstplus mnucutu mnucutpls mnudelnum mnucoppls mnurepdel sdsad mnuToggles mnuaddtofav mnusavesel mnucopy "
     "mnucopu mnucut mnudelete mnucol mnuProper mnuCabital mnuZigzag mnusmall mnuread"},
    {Untitled, "mnufpa mnuifn mnudcf mnuProperties xportnotepad"},
    {NoClipboardText, "mnupstplus mnusavememtxt mnusmt mnupaste mnupasteletters mnucleartext mnucm pstnum mnupstpur"},
    {Saved, "mnusave"},
    {ManagedElsewhere, "mnuundo mnuredo mnuclerarrcnt"},
    {NeverDisabled, "mnulock mnumtt mnusmp"},
};

} // namespace

void Form20::MenuStatus()
{
    // The pairs are built on the first call only. Later calls reuse them, so the command actions
    // are read from the registry just once.
    if (m_menuRules.empty()) {
        // Every command item (no submenus, no separators) with the rules that disable it, built once.
        QHash<QString, unsigned> masks;
        for (const RuleItems& r : kRules)
            for (const QString& name : QString::fromLatin1(r.names).split(u' '))
                masks[name] |= r.rule;
        // A command action whose object name is in no rule gets mask 0, so it stays enabled
        // whenever the text is unlocked.
        for (QAction* a : m_commands->commandActions())
            m_menuRules.emplace_back(a, masks.value(a->objectName()));
    }

    // While locked, Picture2 is hidden and every action without NeverDisabled is disabled,
    // ManagedElsewhere ones included. The function returns before the recent files or any other
    // condition are looked at.
    if (Text1->Locked()) {
        Picture2->setVisible(false);
        for (const auto& [action, mask] : m_menuRules)
            if (!(mask & NeverDisabled))
                action->setEnabled(false);
        return;
    }

    // Picture2 is shown again only when the mnuaot item's text reads "Not &on top". Otherwise its
    // visibility is left as the locked branch or earlier code set it.
    if (item(QStringLiteral("mnuaot"))->text() == QLatin1String("Not &on top"))
        Picture2->setVisible(true);
    // Runs on every unlocked call, before the conditions are worked out.
    ShowRecentFiles();

    const int length = Text1->TextLength();
    // Three lines give blockCount 3, so breaks is 2: OneLine is clear and FewerThanThreeBreaks is
    // set. An empty text gives -1, which sets both.
    const int breaks = length == 0 ? -1 : Text1->document()->blockCount() - 1;  // one CR LF per block break
    unsigned active = 0;
    // Any stored value other than "Changed" sets FontsNotChanged and disables mnurstset.
    if (GetSetting(QStringLiteral("Options"), QStringLiteral("Fonts")) != QLatin1String("Changed"))
        active |= FontsNotChanged;
    if (breaks < 1)
        active |= OneLine;
    if (breaks < 3)
        active |= FewerThanThreeBreaks;
    if (length == 0)
        active |= EmptyText;
    // length comes from TextLength, where a line break counts two. "a", a break and "b" make 4,
    // which is even, so mnuMiddle then depends on EmptyText alone.
    if (length % 2 != 0)
        active |= OddLength;
    if (Text1->SelLength() == 0)
        active |= NoSelection;
    if (CurrentFile.isEmpty())
        active |= Untitled;
    // Tests the text held in m_clipboardText, not the system clipboard.
    if (m_clipboardText.isEmpty())
        active |= NoClipboardText;
    if (FileSaved)
        active |= Saved;

    for (const auto& [action, mask] : m_menuRules) {
        // ManagedElsewhere actions are skipped only on this unlocked path; the locked branch above
        // disables them as well.
        if (mask & ManagedElsewhere)
            continue;
        const bool enabled = (mask & active) == 0;
        // Only actions whose state differs are touched.
        if (action->isEnabled() != enabled)
            action->setEnabled(enabled);
    }
}

void Form20::SetMenuPictures()
{
    // When GetOSVersion returns "2.5.1", the menu items get no pictures.
    if (GetOSVersion() == QLatin1String("2.5.1"))
        return;
    struct Picture {
        const char* item;
        const char* icon;
        const char* glyph;
    };
    // Each entry is an object name passed to item(), with a theme icon name and a glyph, listed in
    // menu order from File to Help.
    static const Picture pictures[] = {
        // File
        {"mnunew", "document-new", ""},
        {"mnuopen", "document-open", ""},
        {"mnurevert", "dialog-password", "P"},
        {"mnuopn", "document-open-recent", ""},
        {"mnusave", "document-save", ""},
        {"mnusaveas", "document-save-as", ""},
        {"mnusavtofile", "channel-secure", "P"},
        {"mnudcf", "edit-delete", ""},
        {"mnuProperties", "document-properties", ""},
        {"mnuprint", "document-print", ""},
        {"adasdsa", "document-send", ""},
        {"mnumtt", "go-down", ""},
        {"mnuexit2", "application-exit", ""},
        // Edit
        {"mnuundo", "edit-undo", ""},
        {"mnuredo", "edit-redo", ""},
        {"mnucutmnu", "edit-cut", ""},
        {"mnucoy", "edit-copy", ""},
        {"xzfsZ", "edit-paste", ""},
        {"mnsdel", "edit-delete", ""},
        {"mnfind", "edit-find-replace", ""},
        {"mnurepeat", "view-refresh", "\u21BB"},
        {"mnurev", "object-flip-horizontal", "\u21C4"},
        {"mnugoto", "go-jump", "\u2192"},
        {"mnuselsect", "edit-select-all", ""},
        {"mnusortlines", "view-sort-ascending", "\u2195"},
        // Format
        {"mnalignment", "format-justify-center", "\u2261"},
        {"mnulcs", "format-text-bold", "Aa"},
        {"MNfont", "preferences-desktop-font", "F"},
        {"mnucolor", "color-select", "\u25D0"},
        // Insert
        {"mnudatetime", "x-office-calendar", ""},
        {"mnuspcchr", "accessories-character-map", "\u00A9"},
        {"mnuEmoticon", "face-smile", "\u263A"},
        {"mnuinsfils", "document-new", ""},
        {"mnumore", "list-add", "+"},
        // Tools
        {"mnuread", "audio-speakers", "\u266A"},
        {"mnushk", "tools-check-spelling", "\u2713"},
        {"mnuclet", "preferences-desktop-locale", "3"},
        {"mnuconv", "emblem-synchronizing", "\u21C4"},
        {"mnucor", "input-keyboard", "\u0639"},
        {"mnumemor", "edit-paste", ""},
        {"mnufun", "face-laugh", "\u263A"},
        {"sdsad", "accessories-calculator", "="},
        {"mnurstset", "edit-clear", "\u21BA"},
        // View
        {"mnukeyboard", "input-keyboard", ""},
        {"mnuexttxt", "accessories-text-editor", ""},
        {"mnufaf", "starred", "\u2605"},
        {"mnutrans", "weather-fog", "\u25D0"},
        {"mnuaot", "go-top", ""},
        {"mnulock", "changes-prevent", "L"},
        // Help
        {"mnuhelpe", "help-browser", "?"},
        {"mnuaboutmini", "help-about", "i"},
        {"mnuerrors", "software-update-available", "\u2191"},
        {"mnuminiphp", "software-update-available", "\u2191"},
        {"mnuascom", "web-browser", "W"},
    };
    const QColor ink(0x1f, 0x5f, 0x99);
    for (const Picture& p : pictures)
        item(QString::fromLatin1(p.item))->setIcon(ThemeIcon(QString::fromLatin1(p.icon), QString::fromUtf8(p.glyph), ink));
}
