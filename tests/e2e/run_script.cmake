# Runs one console script against an empty save folder and fails on any error line. A recorded
# game (reys --record) brings its own seed; any other script plays with seed 7.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} recorded REGEX "^# recorded options:" LIMIT_COUNT 1)
if(recorded)
    set(seed_option)
else()
    set(seed_option --seed 7)
endif()
execute_process(COMMAND ${REYS} --headless ${seed_option} --data-dir ${WORK} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${SCRIPT} exited ${rc}\n${err}")
endif()
