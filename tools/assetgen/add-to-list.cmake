# cmake -P add-to-list.cmake LIST NAME...: adds the names of the data files
# that the build copies in beside the generated ones to the data's list.
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 4 ${last})
  file(APPEND "${CMAKE_ARGV3}" "${CMAKE_ARGV${i}}\n")
endforeach()
