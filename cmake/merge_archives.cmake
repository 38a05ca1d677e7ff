# merge_archives.cmake: packs the members of several static libraries into
# one, without their debug information:
#   cmake -DAR=ar -DSTRIP=strip -DOUTPUT=libout.a -P merge_archives.cmake lib1.a lib2.a ...
# The Windows package's libkanvo.a holds FreeType, libpng, giflib and zlib
# this way, so a program links one library and no libz.a of the package's
# (whose names are prefixed) can stand in for the student's own zlib.
#
# ar's script mode takes each input whole, members of the same name from two
# libraries included; its paths may hold no spaces or plus signs, so each
# input is copied under a plain name into a working folder first.
cmake_minimum_required(VERSION 3.25)

# The inputs are the arguments after the script's name.
set(inputs "")
set(first -1)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
  if(first GREATER_EQUAL 0 AND index GREATER_EQUAL first)
    list(APPEND inputs "${CMAKE_ARGV${index}}")
  elseif(first LESS 0 AND CMAKE_ARGV${index} STREQUAL "-P")
    math(EXPR first "${index} + 2")
  endif()
endforeach()
if(NOT inputs OR NOT AR OR NOT STRIP OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DAR=ar -DSTRIP=strip -DOUTPUT=out.a -P merge_archives.cmake input.a...")
endif()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
set(work "${output_dir}/merge_archives.work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(mri "CREATE merged.a\n")
set(number 0)
foreach(input IN LISTS inputs)
  file(COPY_FILE "${input}" "${work}/input${number}.a")
  string(APPEND mri "ADDLIB input${number}.a\n")
  math(EXPR number "${number} + 1")
endforeach()
string(APPEND mri "SAVE\nEND\n")
file(WRITE "${work}/merge.mri" "${mri}")

execute_process(COMMAND "${AR}" -M INPUT_FILE merge.mri WORKING_DIRECTORY "${work}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "merge_archives: ${AR} -M failed (${status})")
endif()
execute_process(COMMAND "${STRIP}" --strip-debug merged.a WORKING_DIRECTORY "${work}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "merge_archives: ${STRIP} --strip-debug failed (${status})")
endif()
file(RENAME "${work}/merged.a" "${OUTPUT}")
file(REMOVE_RECURSE "${work}")
