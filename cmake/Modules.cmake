# One folder of the source tree becomes one static library; sources are picked up by glob.
function(scopeline_module name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# The game reads its designer data and font from next to the binary, so a build folder runs as is.
function(scopeline_copy_runtime_files target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets $<TARGET_FILE_DIR:${target}>/assets
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SCOPELINE_FONT} $<TARGET_FILE_DIR:${target}>/assets/DejaVuSans.ttf)
endfunction()
