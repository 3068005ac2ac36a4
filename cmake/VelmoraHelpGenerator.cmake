# cmake -DQHELPGENERATOR=<program> -DINPUT=<project> -DOUTPUT=<file> [-DCHECK_LINKS=ON] -P <this>
# Runs qhelpgenerator on a help project (.qhp) or collection project (.qhcp). qhelpgenerator
# skips a missing file or a broken link with a warning and still succeeds; here any warning
# fails, so a help with holes never gets built.
set(arguments ${INPUT} -o ${OUTPUT} -s)
if(CHECK_LINKS)
    list(APPEND arguments -c)
endif()
execute_process(COMMAND ${QHELPGENERATOR} ${arguments}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "[^\n]*(Warning|Error)[^\n]*" problems "${output}")
if(NOT result EQUAL 0 OR problems)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "qhelpgenerator ${INPUT}:\n${output}")
endif()
