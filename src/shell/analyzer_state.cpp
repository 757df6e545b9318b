/*
 * Holds the program's one shared state, built on the first State() call.
 */
#include "shell/analyzer_state.h"

namespace tarvex {

AnalyzerState& State() {
    static AnalyzerState state;
    return state;
}

}  // namespace tarvex
