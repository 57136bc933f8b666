# The install step that puts the built program TVM_PROGRAM_SOURCE at
# TVM_PROGRAM_TARGET. The new program is written whole into a file of its
# own beside the old one and then renamed into its place, so that a copy
# still running keeps its old file, a failed write (a full disk) leaves the
# old program as it was, and nobody ever starts half a program. The same
# program is left as it is.

get_filename_component(tvm_folder "${TVM_PROGRAM_TARGET}" DIRECTORY)
get_filename_component(tvm_name "${TVM_PROGRAM_TARGET}" NAME)
set(tvm_same FALSE)
if(EXISTS "${TVM_PROGRAM_TARGET}" AND NOT IS_DIRECTORY "${TVM_PROGRAM_TARGET}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${TVM_PROGRAM_SOURCE}" "${TVM_PROGRAM_TARGET}"
                  RESULT_VARIABLE tvm_differs OUTPUT_QUIET ERROR_QUIET)
  if(tvm_differs EQUAL 0)
    set(tvm_same TRUE)
  endif()
endif()

if(tvm_same)
  message(STATUS "Up-to-date: ${TVM_PROGRAM_TARGET}")
else()
  message(STATUS "Installing: ${TVM_PROGRAM_TARGET}")
  file(MAKE_DIRECTORY "${tvm_folder}")
  string(RANDOM LENGTH 12 ALPHABET "0123456789abcdef" tvm_suffix)
  set(tvm_new "${tvm_folder}/.${tvm_name}.new-${tvm_suffix}")
  file(COPY_FILE "${TVM_PROGRAM_SOURCE}" "${tvm_new}" RESULT tvm_result)
  if(tvm_result EQUAL 0)
    file(CHMOD "${tvm_new}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
    file(RENAME "${tvm_new}" "${TVM_PROGRAM_TARGET}" RESULT tvm_result)
  endif()
  if(NOT tvm_result EQUAL 0)
    file(REMOVE "${tvm_new}")
    message(FATAL_ERROR "Cannot install ${TVM_PROGRAM_TARGET} (${tvm_result}); the program there is left as it was.")
  endif()
endif()
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${TVM_PROGRAM_TARGET}")
