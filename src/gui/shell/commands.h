// Command numbers that more than one part of the program sends or tests. Buttons, menu items and
// internal commands all reach a window's handler table as one of these numbers.
#pragma once

namespace tarvex {

enum CommandNumber : int {
    cmAbout = 12,
    cmFirstPeriod = 101,  // 101..106: period 1..6
    cmLastPeriod = 106,
    cmFirstTestedCard = 601,  // 601..652: tested card 1..52
    cmLastTestedCard = 652,
    cmPeriodButton208 = 717,  // 717..721: period 1..5
    cmPeriodButton12 = 721,
    cmOpenFirstScreen = 1000,  // 1000..1009 on the main window
    cmOpenLastScreen = 1009,
    cmExitProgram = 1010,
    cmExit = 1013,
    cmCardDown = 1015,
    cmCardUp = 1016,
    cmExitToDateSelection = 1017,
    cmNewRandomCards = 1019,
    cmOpenFollowOn = 1020,  // on a date-selection screen
    // The main window's "Record" popup: two screens it opens, then the record's tools.
    cmCheckTicket = 1201,
    cmHowMuchIsChance = 1202,
    cmImportDraws = 1203,
    cmExportRecord = 1204,
    cmUndoLastChange = 1205,
    cmChangeLog = 1206,
    cmRedrawCalendar = 11115,
    cmPatternsPick = 11116,
    cmRedrawSkipTable = 11117,
    cmEntryPick = 11118,
};

}  // namespace tarvex
