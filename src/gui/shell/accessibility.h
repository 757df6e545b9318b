// What a screen reader finds in the program: the application by its name, each window a frame
// named by its caption with a sentence on what it shows and a status line, and each canvas a list
// or table of the elements its window shows. The interfaces are made only when an assistive
// technology asks for them.
#pragma once

namespace tarvex {

// The name a screen reader gives the program.
inline constexpr const char* kAccessibleApplicationName = "Tarvex";

// Lets Qt make the program's own accessible interfaces; once for the run, before any is asked for.
void InstallAccessibility();

}  // namespace tarvex
