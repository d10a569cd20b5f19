# Part of `cmake --install`: installs the data files that the data's list
# names, from GAPRUNNER_DATA_FROM into GAPRUNNER_DATA_TO (under the prefix
# when relative; DESTDIR honoured). The list is data-files.txt beside the
# data directory, written when the data is generated.
get_filename_component(list "${GAPRUNNER_DATA_FROM}/../data-files.txt" ABSOLUTE)
if(NOT EXISTS "${list}")
  message(FATAL_ERROR "No list of the game's data at ${list}: build the data first")
endif()
file(STRINGS "${list}" names)
set(files)
foreach(name IN LISTS names)
  # Plain file names only: the list never points outside the data.
  if(NOT name MATCHES "^[A-Za-z0-9][A-Za-z0-9._-]*$")
    message(FATAL_ERROR "${list}: \"${name}\" is not the name of a data file")
  endif()
  if(NOT EXISTS "${GAPRUNNER_DATA_FROM}/${name}" OR IS_DIRECTORY "${GAPRUNNER_DATA_FROM}/${name}")
    message(FATAL_ERROR "The data file ${GAPRUNNER_DATA_FROM}/${name} is missing")
  endif()
  list(APPEND files "${GAPRUNNER_DATA_FROM}/${name}")
endforeach()
if(NOT files)
  message(FATAL_ERROR "${list} names no data file")
endif()
if(IS_ABSOLUTE "${GAPRUNNER_DATA_TO}")
  set(to "${GAPRUNNER_DATA_TO}")
else()
  set(to "${CMAKE_INSTALL_PREFIX}/${GAPRUNNER_DATA_TO}")
endif()
file(INSTALL DESTINATION "${to}" TYPE FILE FILES ${files})
