// The program's open windows in the order they were opened, for handing internal commands to the
// window in front.
#pragma once

namespace tarvex {

class AnalyzerScreen;

void AddOpenWindow(AnalyzerScreen* window);
void RemoveOpenWindow(AnalyzerScreen* window);

}  // namespace tarvex
