// The ids of the program's commands and menus. Each value is the item's
// historic name: the object name of its QAction or QMenu (tests and the
// accessibility tree find items by it). A misspelt id does not compile.
#pragma once

#include <QString>
#include <cstring>

// An id holds only a pointer to its name and never copies the characters, so the name must outlive
// the id, as the string literals below do. A default-made id is null.
class CommandId {
public:
    constexpr CommandId() = default;
    constexpr explicit CommandId(const char* name)
        : m_name(name)
    {
    }
    // name() returns the same pointer that was given to the constructor, or null for a
    // default-made id.
    constexpr const char* name() const { return m_name; }
    constexpr bool isNull() const { return m_name == nullptr; }
    // The name is read as Latin-1; the manual generator's listed() calls this only on ids that are
    // not null.
    QString toString() const { return QString::fromLatin1(m_name); }
    friend bool operator==(CommandId a, CommandId b)
    {
        // Two ids are equal when they share a pointer, which also makes two null ids equal, or
        // when both are non-null and all their characters match. A null id never equals a named
        // one, and strcmp is never given a null pointer.
        return a.m_name == b.m_name || (a.m_name && b.m_name && std::strcmp(a.m_name, b.m_name) == 0);
    }

private:
    const char* m_name = nullptr;
};

namespace cmd {

// File
inline constexpr CommandId fileMenu{"mnsav(0)"};
inline constexpr CommandId newClose{"mnunew"};
inline constexpr CommandId open{"mnuopen"};
inline constexpr CommandId openPrivate{"mnurevert"};
inline constexpr CommandId openRecentMenu{"mnuopn"};
// These eight ids are gathered, newest first, in cmd::recentFiles at the end. Their names, like
// recentFilesSeparator's, start with mnuRecentFile, so the manual's tables leave all nine out.
inline constexpr CommandId recentFile1{"mnuRecentFile(1)"};
inline constexpr CommandId recentFile2{"mnuRecentFile(2)"};
inline constexpr CommandId recentFile3{"mnuRecentFile(3)"};
inline constexpr CommandId recentFile4{"mnuRecentFile(4)"};
inline constexpr CommandId recentFile5{"mnuRecentFile(5)"};
inline constexpr CommandId recentFile6{"mnuRecentFile(6)"};
inline constexpr CommandId recentFile7{"mnuRecentFile(7)"};
inline constexpr CommandId recentFile8{"mnuRecentFile(8)"};
// This id takes the ninth name of the same series, although cmd::recentFiles stops at eight.
inline constexpr CommandId recentFilesSeparator{"mnuRecentFile(9)"};
inline constexpr CommandId clearRecent{"mnuclerarrcnt"};
inline constexpr CommandId save{"mnusave"};
inline constexpr CommandId saveAs{"mnusaveas"};
inline constexpr CommandId savePrivate{"mnusavtofile"};
inline constexpr CommandId deleteFile{"mnudcf"};
inline constexpr CommandId properties{"mnuProperties"};
inline constexpr CommandId print{"mnuprint"};
inline constexpr CommandId sendToMenu{"adasdsa"};
inline constexpr CommandId sendByEmail{"mnustomail"};
inline constexpr CommandId textViewer{"xportnotepad"};
inline constexpr CommandId hide{"mnumtt"};
inline constexpr CommandId exit{"mnuexit2"};

// Edit
inline constexpr CommandId editMenu{"mnuedit"};
inline constexpr CommandId undo{"mnuundo"};
inline constexpr CommandId redo{"mnuredo"};
inline constexpr CommandId cutMenu{"mnucutmnu"};
inline constexpr CommandId cut{"mnucut"};
inline constexpr CommandId cutPure{"mnucutu"};
inline constexpr CommandId cutPlus{"mnucutpls"};
inline constexpr CommandId copyMenu{"mnucoy"};
inline constexpr CommandId copy{"mnucopy"};
inline constexpr CommandId copyPure{"mnucopu"};
inline constexpr CommandId copyPlus{"mnucoppls"};
inline constexpr CommandId copyToFavorites{"mnuaddtofav"};
inline constexpr CommandId pasteMenu{"xzfsZ"};
inline constexpr CommandId paste{"mnupaste"};
inline constexpr CommandId pastePure{"mnupstpur"};
inline constexpr CommandId pasteWithout{"mnupstplus"};
inline constexpr CommandId pasteLetters{"mnupasteletters"};
inline constexpr CommandId pasteNumbers{"pstnum"};
inline constexpr CommandId deleteMenu{"mnsdel"};
inline constexpr CommandId deleteSelection{"mnudelete"};
inline constexpr CommandId deleteSimilar{"mnurepdel"};
// deleteSpaces through deleteNumbers are registered as transformations of the selection, or of the
// whole text when nothing is selected; each of them except deleteDuplicated shows the busy
// pointer.
inline constexpr CommandId deleteSpaces{"mnuremovespc"};
inline constexpr CommandId deleteTabs{"mnuremovetab"};
// This command runs UniqueCharacters without the busy pointer.
inline constexpr CommandId deleteDuplicated{"mnudpl"};
inline constexpr CommandId deleteLetters{"mnudellett"};
inline constexpr CommandId deleteNumbers{"mnudelnum"};
inline constexpr CommandId findReplace{"mnfind"};
inline constexpr CommandId repeat{"mnurepeat"};
inline constexpr CommandId reverseMenu{"mnurev"};
// reverseLetters and reverseWords transform the selection, or the whole text, under the busy
// pointer.
inline constexpr CommandId reverseLetters{"mnurevlet"};
inline constexpr CommandId reverseWords{"mnurevwor"};
inline constexpr CommandId goToMenu{"mnugoto"};
inline constexpr CommandId goToMiddle{"mnuMiddle"};
inline constexpr CommandId goToLine{"mnuline"};
inline constexpr CommandId selectMenu{"mnuselsect"};
inline constexpr CommandId selectAll{"mnuselsen"};
inline constexpr CommandId selectLine{"mnuselCurrentLine"};
inline constexpr CommandId saveSelection{"mnusavesel"};
// This command shows a message box describing the selected text, and does nothing when the
// selection is empty.
inline constexpr CommandId selectionInformation{"mnucol"};
inline constexpr CommandId linesMenu{"mnusortlines"};
// mergeLines, reverseLines and the two sorts apply to the selection or the whole text; the sorts
// call Sortlines with the ascending or descending order.
inline constexpr CommandId mergeLines{"mnuml"};
inline constexpr CommandId reverseLines{"mnurevline"};
inline constexpr CommandId sortAscending{"mnualf"};
inline constexpr CommandId sortDescending{"mnusortrev"};

// Format
inline constexpr CommandId formatMenu{"mnuletters"};
inline constexpr CommandId alignmentMenu{"mnalignment"};
inline constexpr CommandId alignRight{"mnuright"};
inline constexpr CommandId alignCenter{"mnucenter"};
inline constexpr CommandId alignLeft{"mnuleft"};
inline constexpr CommandId letterCaseMenu{"mnulcs"};
// The five letter-case commands apply only to a selection and do nothing without one; inverseCase
// is the only one of them that shows the busy pointer.
inline constexpr CommandId upperCase{"mnuCabital"};
inline constexpr CommandId lowerCase{"mnusmall"};
inline constexpr CommandId properCase{"mnuProper"};
inline constexpr CommandId inverseCase{"mnuToggles"};
inline constexpr CommandId zigzagCase{"mnuZigzag"};
inline constexpr CommandId font{"MNfont"};
inline constexpr CommandId color{"mnucolor"};

// Insert
inline constexpr CommandId insertMenu{"mnuInsert"};
inline constexpr CommandId dateTimeMenu{"mnudatetime"};
// Each date and time id inserts text made from the current clock in the user's locale, except
// insertFullHijriDate and insertTime24, whose text functions take no locale.
inline constexpr CommandId insertNow{"mnunow"};
inline constexpr CommandId insertDate{"mnudate"};
inline constexpr CommandId insertFullDate{"mnufulltime"};
inline constexpr CommandId insertHijriDate{"retwsd"};
inline constexpr CommandId insertFullHijriDate{"mnuhijjery"};
inline constexpr CommandId insertTime{"mnutime"};
inline constexpr CommandId insertTime24{"mnutime24"};
inline constexpr CommandId charactersMenu{"mnuspcchr"};
inline constexpr CommandId officialMenu{"mnuoffic"};
// From insertCopyright to insertThreeQuarters, each id inserts one fixed character in place of the
// selection.
inline constexpr CommandId insertCopyright{"mnucopysign"};
inline constexpr CommandId insertTradeMark{"mnutmsign"};
inline constexpr CommandId insertRegistered{"mnuregsign"};
inline constexpr CommandId specialMenu{"mnuSpecial"};
inline constexpr CommandId insertBullet{"mnubullet"};
inline constexpr CommandId insertBrokenBar{"mnubrokenbar"};
inline constexpr CommandId insertEllipsis{"mnuEllipsis"};
inline constexpr CommandId insertPilcrow{"mnuPilcrow"};
inline constexpr CommandId insertSection{"mnusection"};
inline constexpr CommandId moneyMenu{"mnumoney"};
inline constexpr CommandId insertCurrency{"mnucurrency"};
inline constexpr CommandId insertEuro{"mnueuro"};
inline constexpr CommandId insertYen{"mnuyen"};
inline constexpr CommandId insertPound{"mnupound"};
inline constexpr CommandId insertCent{"mnucent"};
inline constexpr CommandId measuresMenu{"mnumeasure"};
inline constexpr CommandId insertMicro{"mnumicro"};
inline constexpr CommandId insertDegree{"mnudegree"};
inline constexpr CommandId mathMenu{"mnuoneq"};
inline constexpr CommandId insertPerMille{"mnuprmil"};
inline constexpr CommandId insertPlusMinus{"mnuplsmin"};
inline constexpr CommandId insertSuperscriptOne{"Mnusup1"};
inline constexpr CommandId insertSuperscriptTwo{"mnusup2"};
inline constexpr CommandId insertSuperscriptThree{"mnusup3"};
inline constexpr CommandId insertOneQuarter{"mnu1q"};
inline constexpr CommandId insertOneHalf{"mnu2q"};
inline constexpr CommandId insertThreeQuarters{"mnu3q"};
inline constexpr CommandId emoticonMenu{"mnuEmoticon"};
// Each emoticon id inserts its own short fixed text, such as ":)" for insertSmile.
inline constexpr CommandId insertSmile{"mnuSmile"};
inline constexpr CommandId insertSad{"mnuSad"};
inline constexpr CommandId insertWink{"mnuWink"};
inline constexpr CommandId insertBigGrin{"mnuBigGrin"};
inline constexpr CommandId insertTongue{"mnuTongue"};
inline constexpr CommandId insertSurprise{"mnuSurprise"};
inline constexpr CommandId insertWorried{"mnuWorried"};
inline constexpr CommandId insertDisappointed{"mnuDisappointed"};
inline constexpr CommandId insertSleepy{"mnuSleepy"};
inline constexpr CommandId insertEmbarrassed{"mnuEmbarrassed"};
inline constexpr CommandId currentFileMenu{"mnuinsfils"};
// insertFileName inserts the file's name without its folder or last four characters.
// insertFileLocation inserts the folder with its separator, and does nothing when there is no
// current file.
inline constexpr CommandId insertFileName{"mnuifn"};
inline constexpr CommandId insertFileLocation{"mnufpa"};
inline constexpr CommandId moreMenu{"mnumore"};
inline constexpr CommandId insertTextFile{"mnuaddtxtfl"};
// insertUserName inserts the user's name. insertLineNumbers puts "N. " at the start of the caret's
// line. The two random ids each insert one letter or one digit.
inline constexpr CommandId insertUserName{"mnuusername"};
inline constexpr CommandId insertLineNumbers{"mnuinsln"};
inline constexpr CommandId insertRandomLetter{"mnuRandomletter"};
inline constexpr CommandId insertRandomNumber{"mnuRandomNumber"};

// Tools
inline constexpr CommandId toolsMenu{"mnutools"};
inline constexpr CommandId readAloud{"mnuread"};
inline constexpr CommandId checkSpelling{"mnushk"};
inline constexpr CommandId translateMenu{"mnuclet"};
// Equality compares whole strings, so this short name equals no longer name that begins with the
// same letters.
inline constexpr CommandId arabicToVelotra{"mnu"};
inline constexpr CommandId velotraToArabic{"negmnu"};
inline constexpr CommandId arabicToQalam{"mnuspoken"};
inline constexpr CommandId convertMenu{"mnuconv"};
// Both number conversions apply to the selection, or to the whole text when nothing is selected;
// text that is not a number is left unchanged. Words from a selection get a space on each side.
inline constexpr CommandId numbersToWords{"mnurdal"};
inline constexpr CommandId numbersToRoman{"mnunumtorom"};
inline constexpr CommandId englishToSms{"mnsmstxt"};
inline constexpr CommandId correctInputMenu{"mnucor"};
inline constexpr CommandId correctToArabic{"mnuenar"};
inline constexpr CommandId correctToEnglish{"mnuaren"};
inline constexpr CommandId memoryMenu{"mnumemor"};
inline constexpr CommandId memoryArchive{"mnumsen"};
inline constexpr CommandId saveMemoryText{"mnusavememtxt"};
inline constexpr CommandId clearMemory{"mnucleartext"};
inline constexpr CommandId funMenu{"mnufun"};
// expandText calls ExpandText with 2 and widenText calls WidenText with 1, on the selection or the
// whole text, without the busy pointer.
inline constexpr CommandId expandText{"mnuexpand"};
inline constexpr CommandId widenText{"mnuwidening"};
// This command is registered with WhenDisabled::Beep. It replaces the selection with "expression =
// result" and moves the caret to the end of the text.
inline constexpr CommandId calculate{"sdsad"};
inline constexpr CommandId resetSettings{"mnurstset"};

// View
inline constexpr CommandId viewMenu{"mnuview"};
inline constexpr CommandId keyboard{"mnukeyboard"};
inline constexpr CommandId extendedBoard{"mnuexttxt"};
inline constexpr CommandId favorites{"mnufaf"};
inline constexpr CommandId transparent{"mnutrans"};
inline constexpr CommandId alwaysOnTop{"mnuaot"};
inline constexpr CommandId lock{"mnulock"};

// Help
inline constexpr CommandId helpMenu{"mnuhelp"};
inline constexpr CommandId viewHelp{"mnuhelpe"};
inline constexpr CommandId about{"mnuaboutmini"};
inline constexpr CommandId checkForUpdates{"mnuerrors"};
inline constexpr CommandId velotraOnline{"mnuminiphp"};
inline constexpr CommandId homePage{"mnuascom"};

// the notification-area icon's menu
inline constexpr CommandId trayMenu{"mnutray"};
inline constexpr CommandId showOrHide{"mnusmp"};
inline constexpr CommandId trayMemoryArchive{"mnumar"};
inline constexpr CommandId traySaveMemory{"mnusmt"};
inline constexpr CommandId trayDeleteMemory{"mnucm"};
inline constexpr CommandId trayExit{"mnux"};

// The entries of the recent-files list, 1 (newest) to 8.
inline constexpr CommandId recentFiles[] = {recentFile1, recentFile2, recentFile3, recentFile4,
                                            recentFile5, recentFile6, recentFile7, recentFile8};

} // namespace cmd
