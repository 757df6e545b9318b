# Writes a C++ header that holds the text of INPUT as the constant NAME, a std::string_view in
# namespace tarvex, so that code can read it as it compiles.
file(READ "${INPUT}" content)
string(FIND "${content}" ")tarvex\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#pragma once\n"
  "#include <string_view>\n"
  "namespace tarvex {\n"
  "inline constexpr std::string_view ${NAME} = R\"tarvex(${content})tarvex\";\n"
  "}  // namespace tarvex\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
