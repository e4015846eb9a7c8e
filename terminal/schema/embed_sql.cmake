# Writes SQL_FILE as the C++ constant SYMBOL (a UTF-16 text) into OUTPUT, one raw literal per
# line so that no single literal grows past what every compiler accepts.
file(READ "${SQL_FILE}" content)
string(FIND "${content}" ")tillsql\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${SQL_FILE} contains the literal's delimiter")
endif()
string(REPLACE "\n" "\n)tillsql\"\n    uR\"tillsql(" body "${content}")
file(WRITE "${OUTPUT}"
  "// Generated from ${SQL_FILE}; edit that file instead.\n"
  "extern const char16_t *const ${SYMBOL};\n"
  "const char16_t *const ${SYMBOL} =\n"
  "    uR\"tillsql(${body})tillsql\";\n")
