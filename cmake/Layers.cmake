# Libraries and their layers.
#
# downrush_library(NAME DEPS lib... [EXCLUDE regex...]) in a source folder builds that
# folder's *.cpp (less those matching EXCLUDE) into one static library. Code may include headers of its own folder and of the libraries it depends
# on (directly or through them), nothing else: the layer check runs with every build and
# fails it on an include that reaches another folder, so dependencies only point down.

set_property(GLOBAL PROPERTY DOWNRUSH_LAYERS "")

function(downrush_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(left_out ${sources})
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  list(REMOVE_ITEM left_out ${sources})
  set(left_out_names)
  foreach(file IN LISTS left_out)
    get_filename_component(file_name ${file} NAME)
    list(APPEND left_out_names ${file_name})
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  downrush_unity(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(project_deps)
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      get_target_property(is_ours ${dep} DOWNRUSH_FOLDER)
      if(is_ours)
        list(APPEND project_deps ${dep})
      endif()
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES DOWNRUSH_FOLDER ${folder})
  list(JOIN project_deps "," dep_text)
  list(JOIN left_out_names "," left_out_text)
  # Files this build leaves out (another configuration's) are not checked.
  set_property(GLOBAL APPEND PROPERTY DOWNRUSH_LAYERS "${name}|${folder}|${dep_text}|${left_out_text}")
  set_property(GLOBAL APPEND PROPERTY DOWNRUSH_LAYER_SOURCES ${sources} ${headers})
endfunction()

# Writes the layer map and checks every library's includes against it on each build.
function(downrush_check_layers)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(layers GLOBAL PROPERTY DOWNRUSH_LAYERS)
  get_property(layer_sources GLOBAL PROPERTY DOWNRUSH_LAYER_SOURCES)
  list(JOIN layers "\n" map_text)
  set(map ${PROJECT_BINARY_DIR}/layers.txt)
  file(WRITE ${map}.new "${map_text}\n")
  file(COPY_FILE ${map}.new ${map} ONLY_IF_DIFFERENT)
  set(stamp ${PROJECT_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/check_layers.py ${PROJECT_SOURCE_DIR} ${map}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/check_layers.py ${map} ${layer_sources}
    COMMENT "Checking that includes only reach down the layers"
    VERBATIM)
  add_custom_target(layers ALL DEPENDS ${stamp})
endfunction()
