// The command numbers that more than one part of the program sends, handles or tests, each named
// here once. Buttons, menu items and internal commands all reach a window's handler table as one
// of these numbers; resources/menus.txt sends the same numbers from the menus. What only the
// screen table names (a screen's number, the command that opens it from its opener's button or
// menu, its help item) stands beside its row in src/gui/program/screens.h.
#pragma once

namespace tarvex {

enum CommandNumber : int {
    // The About item of the main window's menu.
    cmAbout = 12,

    // "Time Period": period 1..6.
    cmFirstPeriod = 101,
    cmLastPeriod = 106,

    // "Go Back" and "Go Forward" of the date-selection screens that walk the whole record.
    cmGoBack100 = 301,
    cmGoBack200 = 302,
    cmGoBack500 = 303,
    cmGoBack1000 = 304,
    cmGoForward100 = 401,
    cmGoForward200 = 402,
    cmGoForward500 = 403,
    cmGoForward1000 = 404,

    // "Card to Test": the item of the card with code c sends cmFirstTestedCard - 1 + c.
    cmFirstTestedCard = 601,
    cmLastTestedCard = 652,

    // The five period buttons along the bottom, period 1..5 left to right.
    cmPeriodButton208 = 717,
    cmPeriodButton104 = 718,
    cmPeriodButton52 = 719,
    cmPeriodButton26 = 720,
    cmPeriodButton12 = 721,
    // "Every Draw", the sixth, of the screens opened from the "Record" popup.
    cmPeriodButtonAll = 722,

    // Buttons of the screens.
    // "Save New Data and Exit" of the data-entry screen, which handles it itself: the main
    // window opens a screen with the same number.
    cmSaveAndExit = 1000,
    cmExitProgram = 1010,
    cmExit = 1013,
    cmCardDown = 1015,
    cmCardUp = 1016,
    cmExitToDateSelection = 1017,
    cmNewRandomCards = 1019,
    cmOpenFollowOn = 1020,  // the confirm button of a date-selection screen

    // The step buttons of the date-selection screens.
    cmOneDrawBack = 1021,
    cmOneDrawAhead = 1022,
    cmEightDrawsBack = 1023,
    cmEightDrawsAhead = 1024,
    cmFirstEnteredDraw = 1025,  // not on the entry screen
    cmLastEnteredDraw = 1026,

    // The steps of the ticket check's list of draws with two or more matches.
    cmNewerMatches = 1028,
    cmOlderMatches = 1029,

    // The main window's "Record" popup: the record's tools, after the two screens it opens
    // (src/gui/program/screens.h).
    cmImportDraws = 1203,
    cmExportRecord = 1204,
    cmUndoLastChange = 1205,
    cmChangeLog = 1206,

    // Internal commands a screen sends itself through the window in front (a new screen names
    // its own in its header, from 11119 on).
    cmRedrawCalendar = 11115,
    cmPatternsPick = 11116,
    cmRedrawSkipTable = 11117,
    cmEntryPick = 11118,
};

}  // namespace tarvex
