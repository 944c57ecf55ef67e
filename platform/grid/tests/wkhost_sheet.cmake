# Runs "wkhost sheet" from outside: the example sheet must print as expected, a malformed one
# must fail with exit code 2 and the reason on stderr.
execute_process(COMMAND ${WKHOST} sheet ${DATA}/example.wks --recalc
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${DATA}/example.expected want)
if(NOT rc EQUAL 0 OR NOT out STREQUAL want)
  message(FATAL_ERROR "wkhost sheet example.wks: exit ${rc}\n--- got\n${out}${err}--- wanted\n${want}")
endif()
execute_process(COMMAND ${WKHOST} sheet ${DATA}/bad.wks OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "line 3: cell C1 outside the sheet" OR NOT out STREQUAL "")
  message(FATAL_ERROR "wkhost sheet bad.wks: exit ${rc}, stderr: ${err}, stdout: ${out}")
endif()
