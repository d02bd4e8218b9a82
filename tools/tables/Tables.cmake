# The tables that are compiled into the library are generated at build time.

set(ZUV_UNICODE_DIR /usr/share/unicode CACHE PATH "Where the Unicode and CLDR data files are")

# zuv_generate_tables(<result> <name>...)
# Runs tools/tables/<name>.py to make <name>.inc in the current build folder, and lists the files.
function(zuv_generate_tables result)
  set(folder ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  file(GLOB data CONFIGURE_DEPENDS ${folder}/data/*.txt)
  set(outputs)
  foreach(name IN LISTS ARGN)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.inc)
    add_custom_command(OUTPUT ${output}
      COMMAND Python3::Interpreter -B ${folder}/${name}.py ${ZUV_UNICODE_DIR} ${output}
      DEPENDS ${folder}/${name}.py ${folder}/output.py ${folder}/sources.py ${data}
        ${ZUV_UNICODE_DIR}/UnicodeData.txt
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set(${result} ${outputs} PARENT_SCOPE)
endfunction()
