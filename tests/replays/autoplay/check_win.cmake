# Plays one proof replay headless: it must end with exit status 0 (the recorded end state
# reached) and with the mission won.
execute_process(COMMAND ${GAME} --dir ${DIR} --headless --replay ${REPLAY}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${REPLAY}: exit status ${status}\n${err}")
endif()
if(NOT out MATCHES "\"mission_result\":1,")
  message(FATAL_ERROR "${REPLAY}: the mission was not won\n${out}")
endif()
