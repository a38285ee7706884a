cmake_policy(VERSION 3.21)
# Script mode: writes OUTPUT, a C++ file with each resource of ENTRIES
# ("TYPE|NAME|FILE|" repeated) as a byte array, and the table naming them.
string(REPLACE "|" ";" items "${ENTRIES}")
set(arrays "")
set(rows "")
set(index 0)
while(items)
  list(POP_FRONT items type name file)
  if(NOT type)
    break()
  endif()
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n    " bytes "${bytes}")
  math(EXPR size "${digits} / 2")
  string(APPEND arrays "alignas(16) const uint8_t resource${index}[${size} + 1] = {\n    ${bytes}0};\n")
  string(APPEND rows "    {\"${type}\", \"${name}\", resource${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endwhile()
file(WRITE ${OUTPUT}.new "// Generated at build time from the resource files; do not edit.
#include \"platform/EmbeddedResources.h\"

namespace {
${arrays}}  // namespace

const EmbeddedResource wispEmbeddedResources[] = {
${rows}    {nullptr, nullptr, nullptr, 0},
};
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
