# Runs one console script against an empty save folder and fails on any error line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${REYS} --headless --seed 7 --data-dir ${WORK} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${SCRIPT} exited ${rc}\n${err}")
endif()
