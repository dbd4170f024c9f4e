# The game as a page (scripts/build-web): index.html with its .js and .wasm, and the fonts
# beside them, in REYS_WEB_OUT. The page fetches nothing but these files (and a console script
# of its own folder when asked to play one).
set(REYS_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "The folder the page is built into")
set_target_properties(reys PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${REYS_WEB_OUT})
set(shell ${CMAKE_SOURCE_DIR}/src/app/web/shell.html)
set_property(TARGET reys APPEND PROPERTY LINK_DEPENDS ${shell}
             ${CMAKE_SOURCE_DIR}/src/app/web/library_reys.js)
target_link_options(reys PRIVATE
    --shell-file ${shell} -sMINIFY_HTML=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -lidbfs.js -sFORCE_FILESYSTEM=1
    --js-library ${CMAKE_SOURCE_DIR}/src/app/web/library_reys.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ENV']"
    "-sEXPORTED_FUNCTIONS=['_main','_reys_page_hidden','_reys_page_shown']")
