// What a screen reader finds in the program: the application by its name, each window a frame
// named by its caption with a sentence on what it shows and a status line, and each canvas a list
// or table of the elements its window shows. The interfaces are made only when an assistive
// technology asks for them.
#pragma once

#include <QString>

namespace tarvex {

class AnalyzerScreen;

// The name a screen reader gives the program.
inline constexpr const char* kAccessibleApplicationName = "Tarvex";

// Lets Qt make the program's own accessible interfaces; once for the run, before any is asked for.
void InstallAccessibility();

// One sentence on what the window of object name `objectName` shows.
QString DescriptionOfWindow(const QString& objectName);

// The status of `screen` has changed: a screen reader hears it.
void NotifyStatus(AnalyzerScreen& screen);

}  // namespace tarvex
