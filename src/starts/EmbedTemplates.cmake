# Writes OUTPUT, a C++ header holding each of TEMPLATES (NAME=FILE pairs, ";"-separated) as a byte string of that name,
# so that the program writes exactly what ./run fills in from the same files. Every byte is an escape: no encoding of
# the compiler's can change one.
#
#   cmake -DOUTPUT=<header> -DTEMPLATES=<name>=<file>;... -P EmbedTemplates.cmake
set(text "// Generated from the packaging templates by src/starts/EmbedTemplates.cmake: do not edit.\n#pragma once\n\n")
string(APPEND text "#include <QByteArrayView>\n\nnamespace embedded {\n")
foreach(pair IN LISTS TEMPLATES)
    string(REGEX MATCH "^([A-Za-z]+)=(.*)$" matched "${pair}")
    if(NOT matched)
        message(FATAL_ERROR "EmbedTemplates: ${pair} is not NAME=FILE")
    endif()
    set(name ${CMAKE_MATCH_1})
    file(READ "${CMAKE_MATCH_2}" hex HEX)
    string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
    string(APPEND text "inline constexpr QByteArrayView ${name}(\"${escaped}\");\n")
endforeach()
string(APPEND text "} // namespace embedded\n")
# Rewritten only when it changes, so that a template touched but unchanged rebuilds nothing.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${text}" @ONLY)
