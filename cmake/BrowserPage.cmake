# The browser version: scopeline.js and scopeline.wasm from the same sources, scopeline.data
# with the designer data and the font, and the page that starts them, all in SCOPELINE_WEB_OUT.
set(SCOPELINE_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the browser version is written")
set(page_dir ${CMAKE_SOURCE_DIR}/app/web)
set_target_properties(scopeline PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SCOPELINE_WEB_OUT})
target_link_options(scopeline PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web
  # main starts once the data is in and the save folder is read back from IndexedDB
  # (app/web/prelude.js); the page writes a script file into the file system first.
  -sEXPORTED_RUNTIME_METHODS=[FS]
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SCOPELINE_FONT}@/assets/DejaVuSans.ttf"
  "SHELL:--pre-js ${page_dir}/prelude.js")
set_property(TARGET scopeline APPEND PROPERTY LINK_DEPENDS ${page_dir}/prelude.js)
file(GLOB page_files CONFIGURE_DEPENDS ${page_dir}/*.html ${page_dir}/*.css ${page_dir}/page.js)
file(GLOB asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*/*)
set_property(TARGET scopeline APPEND PROPERTY LINK_DEPENDS ${asset_files})
add_custom_command(TARGET scopeline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${SCOPELINE_WEB_OUT}/)
