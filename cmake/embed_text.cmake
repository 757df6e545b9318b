# Writes a C++ source that returns the text of INPUT from FUNCTION (a qualified name).
file(READ "${INPUT}" content)
string(FIND "${content}" ")tarvex\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <string_view>\n"
  "namespace tarvex {\n"
  "std::string_view ${FUNCTION}() {\n"
  "    static constexpr char kText[] = R\"tarvex(${content})tarvex\";\n"
  "    return {kText, sizeof kText - 1};\n"
  "}\n"
  "}  // namespace tarvex\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
