/*
 * Decides which command actions are enabled from an EditorSnapshot, using kRules to give each
 * command a bit mask of the conditions that disable it. The constructor folds the table into masks
 * by id string and pairs them with the registry's command actions, adding Locked to each one.
 * apply turns the snapshot into a mask of the conditions that hold, then enables an action only
 * when none of its bits is set. apply remembers the last mask, so a repeat call with the same
 * conditions returns at once. A watch on each action's enabledChanged forgets that mask whenever
 * something outside apply changes an action. SetMenuIcons gives the listed commands a theme icon
 * with a fallback glyph.
 */
#include "ui/commands/CommandState.h"

#include "core/text/SystemInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/widgets/LabelButton.h"

#include <QHash>
#include <QScopedValueRollback>
#include <initializer_list>

namespace {

// The conditions that disable commands; a command ends enabled only when none
// of its conditions holds.
enum Rule : unsigned {
    // Each condition has its own bit, so one mask can hold several. reverseLines is under
    // FewerThanThreeBreaks and EmptyText, bits 2 and 3, which gives mask 0xC before Locked is
    // added.
    FontsNotChanged = 1u << 0,
    OneLine = 1u << 1,
    FewerThanThreeBreaks = 1u << 2,
    EmptyText = 1u << 3,
    OddLength = 1u << 4,
    NoSelection = 1u << 5,
    Untitled = 1u << 6,
    NoClipboardText = 1u << 7,
    Saved = 1u << 8,
    Locked = 1u << 29,            // every command: the lock disables it, unless it is NeverDisabled
    ManagedElsewhere = 1u << 30,  // Undo, Redo (their own commands) and Clear Recent (the recent-files list)
    NeverDisabled = 1u << 31,     // Lock, Hide and the tray's Show/Hide
};

// One condition with the ids it disables; an id listed under several conditions collects all of
// their bits.
struct RuleItems {
    Rule rule;
    std::initializer_list<CommandId> ids;
};

// goToLine, for example, sits under both OneLine and EmptyText. A command action listed nowhere
// still ends with Locked alone as its mask.
const RuleItems kRules[] = {
    {FontsNotChanged, {cmd::resetSettings}},
    {OneLine, {cmd::mergeLines, cmd::sortAscending, cmd::sortDescending, cmd::goToLine}},
    {FewerThanThreeBreaks, {cmd::reverseLines}},
    {EmptyText, {cmd::reverseLines, cmd::reverseWords, cmd::reverseLetters, cmd::saveAs, cmd::savePrivate,
         cmd::deleteLetters, cmd::correctToArabic, cmd::correctToEnglish, cmd::deleteDuplicated, cmd::pasteWithout,
         cmd::alignRight, cmd::alignLeft, cmd::alignCenter, cmd::color, cmd::deleteNumbers, cmd::copyPlus,
         cmd::checkSpelling, cmd::mergeLines, cmd::findReplace, cmd::goToMiddle, cmd::goToLine, cmd::selectAll,
         cmd::selectLine, cmd::font, cmd::print, cmd::sendByEmail, cmd::insertTextFile, cmd::textViewer,
         cmd::sortAscending, cmd::sortDescending, cmd::deleteSimilar, cmd::deleteSpaces, cmd::deleteTabs,
         cmd::widenText, cmd::expandText, cmd::arabicToVelotra, cmd::velotraToArabic, cmd::arabicToQalam,
         cmd::englishToSms, cmd::repeat, cmd::numbersToRoman, cmd::numbersToWords}},
    {OddLength, {cmd::goToMiddle}},
    {NoSelection, {cmd::pasteWithout, cmd::cutPure, cmd::cutPlus, cmd::deleteNumbers, cmd::copyPlus,
         cmd::deleteSimilar, cmd::calculate, cmd::inverseCase, cmd::copyToFavorites, cmd::saveSelection, cmd::copy,
         cmd::copyPure, cmd::cut, cmd::deleteSelection, cmd::selectionInformation, cmd::properCase, cmd::upperCase,
         cmd::zigzagCase, cmd::lowerCase, cmd::readAloud}},
    {Untitled, {cmd::insertFileLocation, cmd::insertFileName, cmd::deleteFile, cmd::properties, cmd::textViewer}},
    {NoClipboardText, {cmd::pasteWithout, cmd::saveMemoryText, cmd::traySaveMemory, cmd::paste, cmd::pasteLetters,
         cmd::clearMemory, cmd::trayDeleteMemory, cmd::pasteNumbers, cmd::pastePure}},
    {Saved, {cmd::save}},
    {ManagedElsewhere, {cmd::undo, cmd::redo, cmd::clearRecent}},
    {NeverDisabled, {cmd::lock, cmd::hide, cmd::showOrHide}},
};

} // namespace

CommandState::CommandState(CommandRegistry& commands)
{
    // Keyed by id.toString(), which is the object name the registry gives each action, so the
    // lookup by a->objectName() below matches.
    QHash<QString, unsigned> masks;
    for (const RuleItems& r : kRules)
        for (CommandId id : r.ids)
            masks[id.toString()] |= r.rule;
    for (QAction* a : commands.commandActions()) {
        // Every action gets Locked. While locked, apply skips the NeverDisabled ones, so they keep
        // whatever state they had.
        m_rules.emplace_back(a, masks.value(a->objectName()) | Locked);
        // Whatever else enables or disables a command is put right by the
        // next apply, as when every action is looked at each time.
        m_watches.push_back(QObject::connect(a, &QAction::enabledChanged, a, [this] {
            // Changes made by apply itself pass while m_applying is set. Any other change clears
            // m_applied, so the next apply visits every action.
            if (!m_applying)
                m_applied.reset();
        }));
    }
}

CommandState::~CommandState()
{
    // The connections use the action as their context, not this object, so they are cut here;
    // otherwise a later enabledChanged would reach a destroyed CommandState.
    for (const QMetaObject::Connection& c : m_watches)
        QObject::disconnect(c);
}

void CommandState::apply(const EditorSnapshot& state)
{
    unsigned active = 0;
    // While locked, only the Locked bit is set and no editor condition is checked, so every action
    // is disabled except the NeverDisabled ones, Undo, Redo and Clear Recent included.
    if (state.locked) {
        active = Locked;
    } else {
        if (!state.fontsChanged)
            active |= FontsNotChanged;
        // lineBreaks is -1 for an empty text, so both an empty text and a single line set OneLine.
        // Two breaks (three lines) still set FewerThanThreeBreaks.
        if (state.lineBreaks < 1)
            active |= OneLine;
        if (state.lineBreaks < 3)
            active |= FewerThanThreeBreaks;
        if (state.length == 0)
            active |= EmptyText;
        // length counts CR LF as two characters: "ab" followed by a break and "c" has length 5,
        // which is odd and disables goToMiddle.
        if (state.length % 2 != 0)
            active |= OddLength;
        if (state.selectionLength == 0)
            active |= NoSelection;
        if (state.untitled)
            active |= Untitled;
        if (state.clipboardEmpty)
            active |= NoClipboardText;
        if (state.saved)
            active |= Saved;
    }
    // This runs several times per keystroke. Since the last apply, only the
    // commands under a condition that changed can need another state.
    const unsigned changed = m_applied ? (active ^ *m_applied) : ~0u;
    // changed is the XOR of the new and previous masks, or all bits when there is no previous
    // mask. If only the selection empties, changed is 0x20 and only actions with the NoSelection
    // bit are visited.
    if (changed == 0)
        return;
    // m_applying stays true until apply returns, so the watch ignores the setEnabled calls made
    // below.
    const QScopedValueRollback<bool> applying(m_applying, true);
    for (const auto& [action, mask] : m_rules) {
        if (!(mask & changed))
            continue;
        // While locked, NeverDisabled actions are left alone. While unlocked, the ManagedElsewhere
        // ones are, since their state is set by their own code.
        if (state.locked ? (mask & NeverDisabled) != 0 : (mask & ManagedElsewhere) != 0)
            continue;
        // True only when no bit of the mask holds. Because every mask has Locked, this is false
        // for all visited actions while locked.
        const bool enabled = (mask & active) == 0;
        if (action->isEnabled() != enabled)
            action->setEnabled(enabled);
    }
    // Stored after the loop, so the next apply compares against the conditions just applied.
    m_applied = active;
}

void SetMenuIcons(CommandRegistry& commands)
{
    // When GetOSVersion returns "2.5.1", no icons are set and the menus stay as built.
    if (GetOSVersion() == QLatin1String("2.5.1"))
        return;
    struct Picture {
        CommandId id;
        const char* icon;
        const char* glyph;
    };
    // Each entry pairs a command or menu id with a theme icon name and a glyph, both handed to
    // ThemeIcon together with one ink colour.
    static const Picture pictures[] = {
        // File
        {cmd::newClose, "document-new", ""},
        {cmd::open, "document-open", ""},
        {cmd::openPrivate, "dialog-password", "P"},
        {cmd::openRecentMenu, "document-open-recent", ""},
        {cmd::save, "document-save", ""},
        {cmd::saveAs, "document-save-as", ""},
        {cmd::savePrivate, "channel-secure", "P"},
        {cmd::deleteFile, "edit-delete", ""},
        {cmd::properties, "document-properties", ""},
        {cmd::print, "document-print", ""},
        {cmd::sendToMenu, "document-send", ""},
        {cmd::hide, "go-down", ""},
        {cmd::exit, "application-exit", ""},
        // Edit
        {cmd::undo, "edit-undo", ""},
        {cmd::redo, "edit-redo", ""},
        {cmd::cutMenu, "edit-cut", ""},
        {cmd::copyMenu, "edit-copy", ""},
        {cmd::pasteMenu, "edit-paste", ""},
        {cmd::deleteMenu, "edit-delete", ""},
        {cmd::findReplace, "edit-find-replace", ""},
        {cmd::repeat, "view-refresh", "\u21BB"},
        {cmd::reverseMenu, "object-flip-horizontal", "\u21C4"},
        {cmd::goToMenu, "go-jump", "\u2192"},
        {cmd::selectMenu, "edit-select-all", ""},
        {cmd::linesMenu, "view-sort-ascending", "\u2195"},
        // Format
        {cmd::alignmentMenu, "format-justify-center", "\u2261"},
        {cmd::letterCaseMenu, "format-text-bold", "Aa"},
        {cmd::font, "preferences-desktop-font", "F"},
        {cmd::color, "color-select", "\u25D0"},
        // Insert
        {cmd::dateTimeMenu, "x-office-calendar", ""},
        {cmd::charactersMenu, "accessories-character-map", "\u00A9"},
        {cmd::emoticonMenu, "face-smile", "\u263A"},
        {cmd::currentFileMenu, "document-new", ""},
        {cmd::moreMenu, "list-add", "+"},
        // Tools
        {cmd::readAloud, "audio-speakers", "\u266A"},
        {cmd::checkSpelling, "tools-check-spelling", "\u2713"},
        {cmd::translateMenu, "preferences-desktop-locale", "3"},
        {cmd::convertMenu, "emblem-synchronizing", "\u21C4"},
        {cmd::correctInputMenu, "input-keyboard", "\u0639"},
        {cmd::memoryMenu, "edit-paste", ""},
        {cmd::funMenu, "face-laugh", "\u263A"},
        {cmd::calculate, "accessories-calculator", "="},
        {cmd::resetSettings, "edit-clear", "\u21BA"},
        // View
        {cmd::keyboard, "input-keyboard", ""},
        {cmd::extendedBoard, "accessories-text-editor", ""},
        {cmd::favorites, "starred", "\u2605"},
        {cmd::transparent, "weather-fog", "\u25D0"},
        {cmd::alwaysOnTop, "go-top", ""},
        {cmd::lock, "changes-prevent", "L"},
        // Help
        {cmd::viewHelp, "help-browser", "?"},
        {cmd::about, "help-about", "i"},
        {cmd::checkForUpdates, "software-update-available", "\u2191"},
        {cmd::velotraOnline, "software-update-available", "\u2191"},
        {cmd::homePage, "web-browser", "W"},
    };
    const QColor ink(0x1f, 0x5f, 0x99);
    // action(p.id) stops the program for an id that is not in the layout, so every entry here must
    // name a command or menu of MainMenuTable.
    for (const Picture& p : pictures)
        commands.action(p.id)->setIcon(ThemeIcon(QString::fromLatin1(p.icon), QString::fromUtf8(p.glyph), ink));
}
