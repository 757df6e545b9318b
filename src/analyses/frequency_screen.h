// Screen 1: how often each card was drawn in the chosen period, as bars over the card row.
#pragma once

#include "shell/analyzer_screen.h"

namespace tarvex {

class FrequencyAnalyzerScreen : public AnalyzerScreen {
public:
    FrequencyAnalyzerScreen(AnalyzerScreen& parent, const ScreenRow& row);
    void Paint(DeviceContext& dc) override;
};

}  // namespace tarvex
