/*
 * Keeps every line of a failure and offers the first one as what().
 */
#include "cli/command.h"

#include <utility>

namespace tarvex {

// The base is built before m_lines, so the first line is copied out before the move takes the
// vector; an empty list gives "failed".
CommandFailure::CommandFailure(std::vector<std::string> lines)
    : std::runtime_error(lines.empty() ? std::string("failed") : lines.front()),
      m_lines(std::move(lines)) {}

}  // namespace tarvex
